#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace medley {

// 8-bit RGBA pixels, rows from the top, four bytes a pixel.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels{};

    bool valid() const {
        return width > 0 && height > 0 &&
               pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    }
};

}  // namespace medley
