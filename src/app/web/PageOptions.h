#pragma once
#include <cstdint>
#include <optional>

namespace medley {

// What the page's address asks for: ?autoplay=1 lets the built-in player race, seed=S fixes the
// random seed, level=N starts at level N (stored, as `medley sim --level` does), scale=P pins the
// world's render scale at P percent (50 to 100) instead of choosing it from frame times. A bad value
// is reported in one console line and left out.
struct PageOptions {
    bool autoplay = false;
    std::optional<std::uint32_t> seed;
    std::optional<int> level;
    std::optional<float> renderScale;

    static PageOptions FromAddress();
};

}  // namespace medley
