#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/platform/RgbaImage.h"

namespace medley {

// PNG files from read-back pixels.
class PngEncoder {
public:
    enum class Channels { Rgb = 3, Rgba = 4 };

    // Empty (logged) for an image whose size and pixels do not agree. Rgb drops the alpha.
    static std::vector<std::uint8_t> Encode(const RgbaImage& image, Channels channels);
    // Encodes and writes the whole file, replacing any earlier one (a link there is replaced, not
    // written through) and making missing folders; false (logged) when it cannot.
    static bool WriteFile(const std::filesystem::path& path, const RgbaImage& image, Channels channels);
};

}  // namespace medley
