#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace medley {

// A picture for UI images. Immutable once made, so a renderer may cache its texture by address.
// Pixels are optional (a sprite may name a picture the front-end supplies); when given they are
// RGBA, 8 bits a channel, rows from the bottom up. Pixels painted in code may be painted on first
// use, so a run that never draws never pays for them.
class Sprite {
public:
    using Paint = std::function<std::vector<std::uint8_t>()>;

    // border: the 9-slice margins in pixels (left, bottom, right, top); zero for a plain picture.
    Sprite(std::string name, glm::ivec2 size, std::vector<std::uint8_t> rgba = {}, glm::vec4 border = glm::vec4(0.0f));
    // Pixels made by `paint` when first read (once, from any thread).
    Sprite(std::string name, glm::ivec2 size, Paint paint, glm::vec4 border = glm::vec4(0.0f));
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& name() const { return name_; }
    glm::ivec2 size() const { return size_; }
    const std::vector<std::uint8_t>& pixels() const;
    bool hasPixels() const { return !pixels().empty(); }
    glm::vec4 border() const { return border_; }
    bool isSliced() const { return border_ != glm::vec4(0.0f); }
    glm::u8vec4 PixelAt(int x, int y) const;

private:
    // Keeps pixels only when they fit the size.
    void TakePixels(std::vector<std::uint8_t> rgba) const;

    std::string name_;
    glm::ivec2 size_;
    mutable std::vector<std::uint8_t> pixels_;
    glm::vec4 border_;
    const Paint paint_;
    mutable std::once_flag painted_;
};

}  // namespace medley
