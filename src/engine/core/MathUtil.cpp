#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/PortableMath.h"

namespace medley {

namespace {
// glm::angleAxis with sines that come out the same on every build.
glm::quat AngleAxis(float radians, const glm::vec3& axis) {
    const float half = radians * 0.5f;
    return {PortableMath::Cos(half), axis * PortableMath::Sin(half)};
}
}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Rotating about z first, then x, then y composes as Ry * Rx * Rz.
    return AngleAxis(r.y, glm::vec3(0, 1, 0)) * AngleAxis(r.x, glm::vec3(1, 0, 0)) * AngleAxis(r.z, glm::vec3(0, 0, 1));
}

float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // fmod of a tiny negative value can round up to exactly 360.
    return d >= 360.0f ? 0.0f : d;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    float yaw = 0, pitch = 0, roll = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), yaw, pitch, roll);
    const glm::vec3 deg = glm::degrees(glm::vec3(pitch, yaw, roll));
    // Snap float noise so that a set 90 reads back as 90, not 89.99999.
    auto clean = [](float a) {
        const float w = WrapDegrees(a);
        const float r = std::round(w * 1e4f) / 1e4f;
        return std::fabs(w - r) < 1e-4f ? WrapDegrees(r) : w;
    };
    return {clean(deg.x), clean(deg.y), clean(deg.z)};
}

glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + target * t);
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(glm::slerp(a, target, t));
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (dt <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    // Critically damped spring, integrated with a cubic fit of exp(-omega * dt).
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // The fit can overshoot for large steps; stop at the target instead.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}

}  // namespace medley
