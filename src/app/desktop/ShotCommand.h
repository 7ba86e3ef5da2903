#pragma once
#include <string>
#include <vector>

namespace medley {

// `medley shot`: builds the game scene with no one watching, steps it, and writes one rendered
// frame as a PNG, for looking at the game from scripts.
class ShotCommand {
public:
    static const char* Help();
    // Exit code: 0 when the picture is written, 1 when it cannot be made. Throws UsageError on
    // bad arguments.
    static int Run(const std::vector<std::string>& words);
};

}  // namespace medley
