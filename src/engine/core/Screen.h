#pragma once
#include <glm/glm.hpp>

namespace medley {

// The window's drawable size in pixels, set by the front-end; headless runs use the portrait
// reference size.
class Screen {
public:
    static constexpr glm::vec2 kReferenceSize{720.0f, 1280.0f};

    static glm::vec2 size() { return size_; }
    static float width() { return size_.x; }
    static float height() { return size_.y; }
    static void SetSize(glm::vec2 pixels) { size_ = pixels; }
    static void Reset() { size_ = kReferenceSize; }

private:
    static inline glm::vec2 size_ = kReferenceSize;
};

}  // namespace medley
