#pragma once
#include <cstdint>
#include <string>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

namespace medley {

// A mipmapped 2D texture whose smaller levels are made on the CPU: GL's own mipmap generation
// goes through the driver's blit shaders, which on a software rasteriser costs a tenth of a
// second and tens of MB the first time it runs. Clamped at the edges, filtered linearly.
class Texture {
public:
    enum class Format { Red, Rgba };

    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // pixels: size.x * size.y texels of one (Red) or four (Rgba) bytes, the first row at t = 0.
    // Replaces what the texture held. False with a message for an empty size or one larger than
    // the GL allows.
    bool Upload(const std::uint8_t* pixels, glm::ivec2 size, Format format, std::string& error);
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

}  // namespace medley
