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
// use, so a run that never draws never pays for them, and let go once a texture holds them: read
// again, they are painted again.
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
    // Painted first if need be; the reference holds until Release().
    const std::vector<std::uint8_t>& pixels() const;
    // Whether there are (or a read would paint) any pixels; never paints twice to find out.
    bool hasPixels() const;
    // Paints now what a later read would otherwise wait for, unless the pixels were painted and
    // taken already (Release): a thread working ahead calls it, not one that needs them.
    void PaintAhead() const;
    // Drops painted pixels once they are copied where they are drawn from; called by that one
    // reader. Pixels given to the constructor cannot be painted again, so they stay.
    void Release() const;
    bool released() const;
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
    // Paints if pixels_ does not hold what paint_ makes; with mutex_ held.
    void PaintLocked() const;

    const Paint paint_;
    mutable std::mutex mutex_;
    mutable bool painted_ = false;   // pixels_ holds what paint_ made
    mutable bool released_ = false;  // they were taken and let go since
    mutable int made_ = -1;          // whether paint_ makes any pixels; -1 until it has painted
};

}  // namespace medley
