/*
 * Keeps the list of existing cameras and converts between world, viewport and pixel coordinates.
 * The matrices are rebuilt on each call from the transform, the screen size and the checked lens,
 * so they follow changes at once. The screen methods only scale by the pixel size around the
 * viewport ones. ViewportToWorldPoint undoes WorldToViewportPoint by hand, so a change to the
 * projection's form must be carried into both.
 */
#include "engine/gfx/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace medley {

namespace {

// Every camera in creation order; main() picks from the live ones.
std::vector<Camera*>& Cameras() {
    // Built on first use, so it exists before any camera's constructor adds to it, whatever the
    // order of static initialisation.
    static std::vector<Camera*> cameras;
    return cameras;
}

// The mirror that turns the transform's left-handed reading into OpenGL's eye space.
const glm::mat4 kFlipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));

}  // namespace

Camera::Camera() { Cameras().push_back(this); }

Camera::~Camera() { std::erase(Cameras(), this); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().CompareTag(kMainCameraTag)) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() {
    const glm::vec2 size = Screen::size();
    if (size.x > 0.0f && size.y > 0.0f) return size.x / size.y;
    // Remembers the last empty size logged, so a minimised window does not log every frame.
    static glm::vec2 reported{1.0f};
    if (size != reported) {
        Log::Debug("Camera: screen size " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                   " is empty; drawing square");
        reported = size;
    }
    return 1.0f;
}

Camera::Lens Camera::SafeLens() const {
    Lens lens{fieldOfView, nearClip, farClip};
    // The checks are negated so NaN also gets the fallback. Near is settled before far, which
    // depends on it: near 0.3 with far 0.1 gives a far of 1000.3.
    if (!(lens.fovDegrees >= 1.0f && lens.fovDegrees <= 179.0f)) lens.fovDegrees = 60.0f;
    if (!(lens.nearClip > 0.0f && std::isfinite(lens.nearClip))) lens.nearClip = 0.3f;
    if (!(lens.farClip > lens.nearClip && std::isfinite(lens.farClip))) lens.farClip = lens.nearClip + 1000.0f;
    const bool bad = lens.fovDegrees != fieldOfView || lens.nearClip != nearClip || lens.farClip != farClip;
    if (bad && !lensWarned_)
        Log::Debug("Camera on " + gameObject().name + ": field of view " + std::to_string(fieldOfView) + ", clip " +
                   std::to_string(nearClip) + " .. " + std::to_string(farClip) + " cannot be drawn; using " +
                   std::to_string(lens.fovDegrees) + ", " + std::to_string(lens.nearClip) + " .. " +
                   std::to_string(lens.farClip));
    // Cleared once the lens is good again, so each bad spell logs once.
    lensWarned_ = bad;
    return lens;
}

glm::mat4 Camera::ViewMatrix() const {
    // The inverse of the camera's placement: move the world by minus its position, then undo its
    // rotation. The conjugate is the inverse only for a unit quaternion.
    const glm::mat4 eyeFromWorld = glm::mat4_cast(glm::conjugate(transform().rotation())) *
                                   glm::translate(glm::mat4(1.0f), -transform().position());
    return kFlipZ * eyeFromWorld;
}

glm::mat4 Camera::ProjectionMatrix() const {
    const Lens lens = SafeLens();
    const float screen = aspect();
    constexpr float kReference = Screen::kReferenceSize.x / Screen::kReferenceSize.y;
    float fov = glm::radians(lens.fovDegrees);
    // Narrower than the reference: the same horizontal view, so nothing at the sides is lost.
    if (screen < kReference) fov = 2.0f * std::atan(std::tan(fov * 0.5f) * kReference / screen);
    return glm::perspective(std::min(fov, glm::radians(179.0f)), screen, lens.nearClip, lens.farClip);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 clip = ProjectionMatrix() * ViewMatrix() * glm::vec4(world, 1.0f);
    // w is the distance along the view; a point in the camera's own plane has no screen place.
    const float w = std::abs(clip.w) < 1e-6f ? std::copysign(1e-6f, clip.w) : clip.w;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, clip.w};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const glm::mat4 projection = ProjectionMatrix();
    const float d = viewport.z;
    // Eye-space x and y at distance d that project to this viewport point.
    const glm::vec3 local{(viewport.x * 2.0f - 1.0f) * d / projection[0][0],
                          (viewport.y * 2.0f - 1.0f) * d / projection[1][1], d};
    return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * Screen::width(), v.y * Screen::height(), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec2 size = Screen::size();
    // An empty screen side counts as one pixel to avoid dividing by zero.
    const glm::vec2 safe{size.x > 0.0f ? size.x : 1.0f, size.y > 0.0f ? size.y : 1.0f};
    return ViewportToWorldPoint({screen.x / safe.x, screen.y / safe.y, screen.z});
}

}  // namespace medley
