#pragma once
#include <string>
#include <vector>

namespace medley {

// `medley store dump|get|set`: reads and writes the saved progress outside the game.
class StoreCommand {
public:
    static int Run(const std::vector<std::string>& words);
    static const char* Help();
};

}  // namespace medley
