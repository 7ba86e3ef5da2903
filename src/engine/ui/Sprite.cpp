/*
 * Holds a sprite's size, border and pixels, where the pixels are either handed over at
 * construction or made later by a paint callback. An empty paint_ marks the first kind, whose
 * pixels stay put and are read without the lock. For the second kind, readers take mutex_ and
 * paint through PaintLocked, which does nothing while painted pixels are held. Release drops them,
 * and the next read paints again.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"

namespace medley {

namespace {
std::string Describe(glm::vec4 v) {
    return std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ", " + std::to_string(v.w);
}
}  // namespace

Sprite::Sprite(std::string name, glm::ivec2 size, std::vector<std::uint8_t> rgba, glm::vec4 border)
    : Sprite(std::move(name), size, Paint{}, border) {
    TakePixels(std::move(rgba));
}

Sprite::Sprite(std::string name, glm::ivec2 size, Paint paint, glm::vec4 border)
    : name_(std::move(name)), size_(glm::max(size, glm::ivec2(0))), border_(border), paint_(std::move(paint)) {
    if (size_ != size)
        Log::Debug("Sprite " + name_ + ": size " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                   " is negative; using " + std::to_string(size_.x) + " x " + std::to_string(size_.y));
    const glm::vec2 extent(size_);
    // Written as what must hold, so a NaN margin also counts as not fitting. On a sprite 32 wide,
    // left 16 and right 16 pass; 20 and 16 do not.
    const bool fits = border_.x >= 0 && border_.y >= 0 && border_.z >= 0 && border_.w >= 0 &&
                      border_.x + border_.z <= extent.x && border_.y + border_.w <= extent.y;
    if (!fits) {
        Log::Debug("Sprite " + name_ + ": border " + Describe(border) + " does not fit the sprite; not sliced");
        border_ = glm::vec4(0.0f);
    }
}

void Sprite::TakePixels(std::vector<std::uint8_t> rgba) const {
    const size_t expected = static_cast<size_t>(size_.x) * static_cast<size_t>(size_.y) * 4;
    // An empty buffer is accepted and means no pixels; otherwise a 2 x 3 sprite needs exactly 24
    // bytes.
    if (!rgba.empty() && rgba.size() != expected) {
        Log::Debug("Sprite " + name_ + ": " + std::to_string(rgba.size()) + " pixel bytes for " +
                   std::to_string(size_.x) + " x " + std::to_string(size_.y) + " RGBA (" + std::to_string(expected) +
                   "); pixels dropped");
        rgba.clear();
    }
    pixels_ = std::move(rgba);
}

void Sprite::PaintLocked() const {
    if (painted_) return;
    TakePixels(paint_());
    painted_ = true;
    // Survives Release, so hasPixels can answer later without painting again.
    made_ = pixels_.empty() ? 0 : 1;
}

const std::vector<std::uint8_t>& Sprite::pixels() const {
    if (paint_) {
        const std::lock_guard lock(mutex_);
        PaintLocked();
    }
    return pixels_;
}

bool Sprite::hasPixels() const {
    if (!paint_) return !pixels_.empty();
    const std::lock_guard lock(mutex_);
    if (made_ < 0) PaintLocked();
    return made_ == 1;
}

void Sprite::PaintAhead() const {
    if (!paint_) return;
    const std::lock_guard lock(mutex_);
    // released_ is never reset, so after the first release only a real read paints again.
    if (!released_) PaintLocked();
}

void Sprite::Release() const {
    if (!paint_) return;
    const std::lock_guard lock(mutex_);
    if (!painted_ || pixels_.empty()) return;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(pixels_);
    painted_ = false;
    released_ = true;
}

bool Sprite::released() const {
    if (!paint_) return false;
    const std::lock_guard lock(mutex_);
    return released_ && !painted_;
}

glm::u8vec4 Sprite::PixelAt(int x, int y) const {
    const std::vector<std::uint8_t>& rgba = pixels();
    if (rgba.empty() || x < 0 || y < 0 || x >= size_.x || y >= size_.y) return glm::u8vec4(0);
    // In a sprite 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size_.x) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

}  // namespace medley
