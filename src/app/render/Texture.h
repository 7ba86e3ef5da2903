#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

namespace medley {

// A mipmapped 2D texture whose smaller levels are made on the CPU: GL's own mipmap generation
// goes through the driver's blit shaders, which on a software rasteriser cost a tenth of a second
// the first time they run. Clamped at the edges, filtered linearly.
class Texture {
public:
    enum class Format { Red, Rgba };

    // A picture and its mip chain, ready to upload; made without GL, so on any thread.
    struct Levels {
        Format format = Format::Rgba;
        std::vector<glm::ivec2> sizes;                  // level 0 first, halving down to 1 x 1
        std::vector<std::vector<std::uint8_t>> pixels;  // one or four bytes a texel, first row at t = 0
    };
    // Box-filtered halvings of pixels (size.x * size.y texels); none for an empty size. Rgba is
    // expected premultiplied, so that every channel averages alike.
    static Levels MakeLevels(std::vector<std::uint8_t> pixels, glm::ivec2 size, Format format);

    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces what the texture held. False with a message for no levels or a size larger than
    // the GL allows.
    bool Upload(const Levels& levels, std::string& error);
    // The rows these rectangles of each level cover (x, y of the first texel, x, y past the last)
    // again, from levels of the sizes it was made with.
    void UploadRegions(const Levels& levels, const std::vector<std::vector<glm::ivec4>>& regions);
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

}  // namespace medley
