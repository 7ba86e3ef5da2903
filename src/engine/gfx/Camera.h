#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/gfx/DepthTextureMode.h"

namespace medley {

// A perspective view from its object's position along its forward (+z), with its up (+y) up and
// its right (+x) to the right of the screen. Scale on the transform is ignored.
//
// The world reads like a left-handed one on screen (as the game's design assumes), so the view
// matrix holds a mirror: geometry wound counter-clockwise in world space shows clockwise, and a
// renderer that culls back faces treats clockwise as front.
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera();
    ~Camera() override;

    // Vertical, in degrees, on a screen of the reference portrait shape: a wider screen sees more at
    // the sides, a taller one keeps the reference's width of view and sees more above and below.
    // Bad lens values are replaced (with a log line) where they are used.
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    DepthTextureMode depthTextureMode = DepthTextureMode::None;

    // The first live camera tagged MainCamera, else the first live camera, else null.
    static Camera* main();

    // Width over height of the screen.
    static float aspect();
    // World to eye space, the eye looking down -z as OpenGL clip space wants.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    // Pixels from the bottom-left of the screen; z is the distance in front of the camera along
    // its forward (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The world point under a screen pixel at screen.z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // As the two above with x and y in 0..1 across the screen.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;

private:
    struct Lens {
        float fovDegrees, nearClip, farClip;
    };
    Lens SafeLens() const;

    mutable bool lensWarned_ = false;
};

}  // namespace medley
