#pragma once
#include <GLES3/gl3.h>

#include <glm/glm.hpp>

namespace medley {

// The world drawn at a share of the framebuffer's size into a framebuffer of its own, then
// stretched over the real one, so a GPU that cannot fill every pixel draws fewer; what is drawn
// after End (the UI) goes at full size. Needs the GL context current.
class ScaledWorldTarget {
public:
    ScaledWorldTarget() = default;
    ~ScaledWorldTarget();
    ScaledWorldTarget(const ScaledWorldTarget&) = delete;
    ScaledWorldTarget& operator=(const ScaledWorldTarget&) = delete;

    // Kept within 0.25 to 1; 1 (and anything not finite) draws straight into the framebuffer.
    void SetScale(float scale);
    float scale() const { return scale_; }

    // Binds where the world goes and returns its size in pixels: the scaled framebuffer, or the
    // one that was bound (at full size) when the scale is 1 or the driver cannot make one (logged
    // once, and the scale goes back to 1).
    glm::ivec2 Begin(glm::ivec2 drawableSize);
    // Stretches the world over the framebuffer Begin found bound, binds that again and sets its
    // viewport.
    void End(glm::ivec2 drawableSize);

private:
    void Release();

    float scale_ = 1.0f;
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    glm::ivec2 size_{0};
    GLint outer_ = 0;
    bool active_ = false;
    bool warned_ = false;
};

}  // namespace medley
