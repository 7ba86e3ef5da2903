/*
 * Encodes an RGBA image as PNG bytes through stb_image_write and can store them in a file. Encode
 * checks the image, drops alpha when RGB is asked for and gathers the library's output in a
 * vector; WriteFile builds on it and passes the bytes to PrivateFile. A failure is logged once and
 * comes back as an empty vector or false.
 */
#include "engine/platform/PngEncoder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/PrivateFile.h"

// The library is C written for many compilers; its own warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#ifndef __EMSCRIPTEN__
// zlib at its strongest packs the game's flat-coloured pictures (the app icons the browser build
// ships) a third smaller than stb's own deflate. The browser build has no zlib and keeps stb's.
#include <zlib.h>
// Has the signature stb calls, whose last argument is a quality level, ignored here. The buffer
// comes from malloc because stb releases it with free.
static unsigned char* MedleyDeflate(unsigned char* data, int size, int* packedSize, int) {
    uLongf bound = compressBound(static_cast<uLong>(size));
    auto* packed = static_cast<unsigned char*>(std::malloc(bound));
    // bound goes in as the buffer's capacity and comes out as the packed size.
    if (packed && compress2(packed, &bound, data, static_cast<uLong>(size), Z_BEST_COMPRESSION) == Z_OK) {
        *packedSize = static_cast<int>(bound);
        return packed;
    }
    // Also reached when malloc failed, where freeing null does nothing. The null result makes stb
    // give up on the picture.
    std::free(packed);
    return nullptr;
}
// Must stand before the include below, since stb's implementation picks its compressor from this
// macro there.
#define STBIW_ZLIB_COMPRESS MedleyDeflate
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace medley {

namespace {
// The callback stb writes through; context is the png vector in Encode. It appends, so output
// arriving in several pieces stays in order.
void Append(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}
}  // namespace

std::vector<std::uint8_t> PngEncoder::Encode(const RgbaImage& image, Channels channels) {
    if (!image.valid()) {
        Log::Debug("PngEncoder: image " + std::to_string(image.width) + "x" + std::to_string(image.height) + " with " +
                   std::to_string(image.pixels.size()) + " bytes of pixels is not an RGBA image; nothing encoded");
        return {};
    }
    // The enumerator's value is used as the number of bytes per pixel.
    const int n = static_cast<int>(channels);
    const std::vector<std::uint8_t>* source = &image.pixels;
    std::vector<std::uint8_t> rgb;
    if (channels == Channels::Rgb) {
        rgb.reserve(image.pixels.size() / 4 * 3);
        // Keeps three bytes of every four: two pixels, 8 bytes, become 6, taken from offsets 0 to
        // 2 and 4 to 6.
        for (size_t i = 0; i < image.pixels.size(); i += 4)
            rgb.insert(rgb.end(), image.pixels.begin() + static_cast<std::ptrdiff_t>(i),
                       image.pixels.begin() + static_cast<std::ptrdiff_t>(i + 3));
        source = &rgb;
    }
    std::vector<std::uint8_t> png;
    // The last argument is the row stride, with no padding: 100 pixels take 300 bytes as RGB.
    if (!stbi_write_png_to_func(Append, &png, image.width, image.height, n, source->data(), image.width * n)) {
        Log::Debug("PngEncoder: encoding failed");
        return {};
    }
    return png;
}

bool PngEncoder::WriteFile(const std::filesystem::path& path, const RgbaImage& image, Channels channels) {
    const auto png = Encode(image, channels);
    // Encode has already logged the reason, and an existing file at path is left alone.
    if (png.empty()) return false;
    if (auto problem = PrivateFile::Write(path, png)) {
        Log::Debug("PngEncoder: " + *problem);
        return false;
    }
    return true;
}

}  // namespace medley
