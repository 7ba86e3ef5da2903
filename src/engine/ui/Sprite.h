#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace medley {

// A picture for UI images. Immutable once made, so a renderer may cache its texture by address.
// Pixels are optional (a sprite may name a picture the front-end supplies); when given they are
// RGBA, 8 bits a channel, rows from the bottom up.
class Sprite {
public:
    // border: the 9-slice margins in pixels (left, bottom, right, top); zero for a plain picture.
    Sprite(std::string name, glm::ivec2 size, std::vector<std::uint8_t> rgba = {}, glm::vec4 border = glm::vec4(0.0f));

    const std::string& name() const { return name_; }
    glm::ivec2 size() const { return size_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    bool hasPixels() const { return !pixels_.empty(); }
    glm::vec4 border() const { return border_; }
    bool isSliced() const { return border_ != glm::vec4(0.0f); }
    glm::u8vec4 PixelAt(int x, int y) const;

private:
    std::string name_;
    glm::ivec2 size_;
    std::vector<std::uint8_t> pixels_;
    glm::vec4 border_;
};

}  // namespace medley
