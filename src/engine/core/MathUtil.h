#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace medley {

// Euler angles are degrees, applied z first, then x, then y.
glm::quat EulerToQuat(const glm::vec3& degrees);
// Reads back each angle in [0, 360).
glm::vec3 QuatToEuler(const glm::quat& q);

// Normalised linear blend of two rotations, the short way round; t is clamped to [0, 1].
glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float t);
// Spherical blend of two rotations, the short way round; t is clamped to [0, 1].
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);

// Critically damped spring towards target with no speed limit. velocity carries over between
// calls; smoothTime is roughly the time to reach the target. Never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt);

// Wraps an angle in degrees to [0, 360).
float WrapDegrees(float degrees);

}  // namespace medley
