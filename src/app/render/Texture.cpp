#include "app/render/Texture.h"

#include <algorithm>
#include <vector>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

namespace medley {

Texture::~Texture() {
    if (id_) glDeleteTextures(1, &id_);
}

bool Texture::Upload(const std::uint8_t* pixels, glm::ivec2 size, Format format, std::string& error) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (size.x <= 0 || size.y <= 0 || size.x > largest || size.y > largest) {
        error = "texture of " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                " texels; the GL takes 1 to " + std::to_string(largest) + " a side";
        return false;
    }
    const int channels = format == Format::Red ? 1 : 4;
    const GLenum internal = format == Format::Red ? GL_R8 : GL_RGBA8;
    const GLenum layout = format == Format::Red ? GL_RED : GL_RGBA;
    if (!id_) glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), size.x, size.y, 0, layout, GL_UNSIGNED_BYTE, pixels);

    std::vector<std::uint8_t> above, below;
    const std::uint8_t* source = pixels;
    int level = 0;
    for (glm::ivec2 from = size; from.x > 1 || from.y > 1;) {
        const glm::ivec2 to = glm::max(from / 2, glm::ivec2(1));
        below.resize(static_cast<size_t>(to.x) * static_cast<size_t>(to.y) * static_cast<size_t>(channels));
        // Rgba here is premultiplied (or has no meaningful alpha), so every channel averages alike.
        stbir_resize_uint8_generic(source, from.x, from.y, 0, below.data(), to.x, to.y, 0, channels,
                                   STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_BOX,
                                   STBIR_COLORSPACE_LINEAR, nullptr);
        glTexImage2D(GL_TEXTURE_2D, ++level, static_cast<GLint>(internal), to.x, to.y, 0, layout, GL_UNSIGNED_BYTE,
                     below.data());
        std::swap(above, below);
        source = above.data();
        from = to;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

}  // namespace medley
