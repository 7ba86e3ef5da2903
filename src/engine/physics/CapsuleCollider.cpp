/*
 * Builds a capsule in world space as a segment between two cap centres plus a radius, from a
 * radius and height that the setters keep finite and non-negative.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace medley {

namespace {
bool NonNegative(float v) { return std::isfinite(v) && v >= 0.0f; }
}  // namespace

void CapsuleCollider::SetRadius(float radius) {
    if (!NonNegative(radius)) {
        Log::Debug(Describe() + ": radius " + std::to_string(radius) + " is not a finite non-negative number; kept " +
                   std::to_string(radius_));
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!NonNegative(height)) {
        Log::Debug(Describe() + ": height " + std::to_string(height) + " is not a finite non-negative number; kept " +
                   std::to_string(height_));
        return;
    }
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::BuildWorldShape(const glm::mat4& m, WorldShape& out) const {
    const glm::vec3 middle(m * glm::vec4(center(), 1.0f));
    const glm::vec3 up(m[1]);
    const float upScale = glm::length(up);
    // An unevenly scaled capsule stays round: the wider side sets the radius.
    const float r = radius_ * std::max(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[2])));
    // The radius comes off because the caps count towards the height. Height 2 and radius 0.5
    // unscaled give 0.5, so the caps end 1 from the middle; height 0.5 would give -0.25, and the
    // clamp makes it a sphere.
    const float half = std::max(0.0f, 0.5f * height_ * upScale - r);
    // With no height left there is no direction to normalise, so world up stands in.
    const glm::vec3 axis = upScale > 0.0f ? up / upScale : glm::vec3(0.0f, 1.0f, 0.0f);
    out = CapsuleShape{middle - axis * half, middle + axis * half, r};
}

}  // namespace medley
