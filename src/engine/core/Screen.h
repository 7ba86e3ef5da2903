#pragma once
#include <glm/glm.hpp>

namespace medley {

// The window's drawable size in pixels, set by the front-end; headless runs use the portrait
// reference size. The safe insets are the pixels along each edge that the device keeps for itself
// (a notch, rounded corners, a home indicator): left, bottom, right, top; zero where there are none.
class Screen {
public:
    static constexpr glm::vec2 kReferenceSize{720.0f, 1280.0f};

    static glm::vec4 safeInsets() { return safeInsets_; }
    static void SetSafeInsets(glm::vec4 pixels) { safeInsets_ = glm::max(pixels, glm::vec4(0.0f)); }

    static glm::vec2 size() { return size_; }
    static float width() { return size_.x; }
    static float height() { return size_.y; }
    static void SetSize(glm::vec2 pixels) { size_ = pixels; }
    static void Reset() {
        size_ = kReferenceSize;
        safeInsets_ = glm::vec4(0.0f);
    }

private:
    static inline glm::vec2 size_ = kReferenceSize;
    static inline glm::vec4 safeInsets_{0.0f};
};

}  // namespace medley
