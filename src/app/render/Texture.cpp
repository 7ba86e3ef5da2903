/*
 * Builds a mip chain in plain memory and moves it into a GL texture. MakeLevels needs no context
 * and its Levels go to Upload, which defines every level and the sampling state; UploadRegions can
 * then refresh rows of the same texture in place. Both uploads leave the texture bound and the
 * unpack alignment at 1.
 */
#include "app/render/Texture.h"

#include <algorithm>
#include <utility>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

namespace medley {

Texture::Levels Texture::MakeLevels(std::vector<std::uint8_t> pixels, glm::ivec2 size, Format format) {
    Levels levels;
    levels.format = format;
    const int channels = format == Format::Red ? 1 : 4;
    // A byte count that does not match the size gives no levels as well, which Upload then reports
    // as an error.
    if (size.x <= 0 || size.y <= 0 ||
        pixels.size() != static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * static_cast<size_t>(channels))
        return levels;
    levels.sizes.push_back(size);
    levels.pixels.push_back(std::move(pixels));
    for (glm::ivec2 from = size; from.x > 1 || from.y > 1;) {
        // Each side halves rounding down but stops at 1, as GL expects of a full chain: 5 x 3
        // gives 2 x 1, then 1 x 1.
        const glm::ivec2 to = glm::max(from / 2, glm::ivec2(1));
        std::vector<std::uint8_t> smaller(static_cast<size_t>(to.x) * static_cast<size_t>(to.y) *
                                          static_cast<size_t>(channels));
        // Each level is made from the one before. Strides of 0 mean tightly packed rows, and the
        // linear colour space averages the bytes as they are, with no gamma conversion.
        stbir_resize_uint8_generic(levels.pixels.back().data(), from.x, from.y, 0, smaller.data(), to.x, to.y, 0,
                                   channels, STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_BOX,
                                   STBIR_COLORSPACE_LINEAR, nullptr);
        levels.sizes.push_back(to);
        levels.pixels.push_back(std::move(smaller));
        from = to;
    }
    return levels;
}

Texture::~Texture() {
    if (id_) glDeleteTextures(1, &id_);
}

// Both checks come before the texture is touched, so a failed call leaves the old picture in
// place.
bool Texture::Upload(const Levels& levels, std::string& error) {
    if (levels.sizes.empty()) {
        error = "no texels to make a texture of";
        return false;
    }
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    const glm::ivec2 size = levels.sizes.front();
    if (size.x > largest || size.y > largest) {
        error = "texture of " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                " texels; the GL takes at most " + std::to_string(largest) + " a side";
        return false;
    }
    const bool red = levels.format == Format::Red;
    // The name is made once and reused, so id() stays the same when the picture is replaced.
    if (!id_) glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // GL's default alignment of 4 would take a red row 5 texels wide to be 8 bytes long and skew
    // the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t level = 0; level < levels.sizes.size(); ++level)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), red ? GL_R8 : GL_RGBA8, levels.sizes[level].x,
                     levels.sizes[level].y, 0, red ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, levels.pixels[level].data());
    // Limits sampling to the levels just given: going from 256 to 64 a side lowers it from 8 to 6,
    // so leftover smaller levels play no part.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.sizes.size() - 1));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

// Does nothing before the first successful Upload, since there is no storage to write into. The
// sizes must match that upload's, because glTexSubImage2D cannot resize a level.
void Texture::UploadRegions(const Levels& levels, const std::vector<std::vector<glm::ivec4>>& regions) {
    if (!id_) return;
    const bool red = levels.format == Format::Red;
    const size_t channels = red ? 1 : 4;
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t level = 0; level < levels.sizes.size() && level < regions.size(); ++level) {
        const glm::ivec2 size = levels.sizes[level];
        // Whole rows, which lie one after another in memory, in as few calls as the rectangles'
        // rows allow: each call costs the browser more than its bytes.
        std::vector<glm::ivec2> rows;
        for (const glm::ivec4& r : regions[level]) rows.emplace_back(std::max(r.y, 0), std::min(r.w, size.y));
        // Sorted by first row, so one pass can join rows that overlap or touch: 0-4, 4-6 and 10-12
        // become two calls, 0-6 and 10-12.
        std::sort(rows.begin(), rows.end(), [](glm::ivec2 a, glm::ivec2 b) { return a.x < b.x; });
        for (size_t i = 0; i < rows.size();) {
            glm::ivec2 band = rows[i++];
            while (i < rows.size() && rows[i].x <= band.y) band.y = std::max(band.y, rows[i++].y);
            // Clamping can leave a rectangle outside the picture with no rows.
            if (band.x >= band.y) continue;
            // The full width is sent whatever the rectangle's x range, so the source is one
            // unbroken run: row 10 of a 64-wide Rgba level starts at byte 2560.
            glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, band.x, size.x, band.y - band.x,
                            red ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                            levels.pixels[level].data() + static_cast<size_t>(band.x) * static_cast<size_t>(size.x) * channels);
        }
    }
}

}  // namespace medley
