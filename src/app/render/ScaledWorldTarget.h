#pragma once
#include <GLES3/gl3.h>

#include <glm/glm.hpp>

#include "app/render/ShaderProgram.h"

namespace medley {

// The world drawn at a share of the framebuffer's size into a texture of its own, then stretched
// over the real framebuffer, so a GPU that cannot fill every pixel draws fewer; what is drawn after
// End (the UI) goes at full size. The stretch is one textured triangle, not a framebuffer blit: a
// software GPU shades a triangle on every core but blits on one (at 1170x2080 the blit cost more
// than the pixels it saved). Needs the GL context current.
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
    // viewport; leaves depth testing and blending off, and no vertex array bound.
    void End(glm::ivec2 drawableSize);

private:
    void Release();
    // The stretch's program, built at the first scaled frame; false (logged once) if it cannot be.
    bool BuildStretch();

    float scale_ = 1.0f;
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0, emptyVao_ = 0;
    ShaderProgram stretch_;
    bool triedStretch_ = false;
    glm::ivec2 size_{0};
    GLint outer_ = 0;
    bool active_ = false;
    bool warned_ = false;
};

}  // namespace medley
