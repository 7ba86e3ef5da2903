#pragma once
#include <string>
#include <vector>

namespace medley {

// `medley icon --size N [--maskable] --out FILE`: the game's home-screen icon as a PNG, painted by
// the game's own code (the web build's manifest icons and the apple-touch-icon come from it).
class IconCommand {
public:
    static int Run(const std::vector<std::string>& words);
    static const char* Help();
};

}  // namespace medley
