#pragma once
#include <string>
#include <vector>

namespace medley {

// `medley sim`: runs the real game scene headless and writes a JSON-lines event log.
class SimCommand {
public:
    static int Run(const std::vector<std::string>& words);
    static const char* Help();
};

}  // namespace medley
