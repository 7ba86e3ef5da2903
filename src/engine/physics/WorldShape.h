#pragma once
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Bounds.h"

namespace medley {

// A capsule in world space: every point within `radius` of the segment a-b.
struct CapsuleShape {
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0.0f;
};

// A box in world space: `axes` holds its unit axes as columns, `half` its half extents along them.
struct BoxShape {
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 half{0.0f};
};

// A 2D polyline in the world x/y plane, thickened by `radius`. One point is a disc.
struct PolylineShape2D {
    std::vector<glm::vec2> points;
    float radius = 0.0f;
};

// A collider's shape as of the last physics step. Empty when it has nothing to collide with.
using WorldShape = std::variant<std::monostate, CapsuleShape, BoxShape, PolylineShape2D>;

// Closed shapes: touching counts as overlapping. 2D and 3D shapes never overlap.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);
// For a 2D shape only x and y mean anything; z is 0.
Bounds BoundsOf(const WorldShape& shape);

// Squared distance between the segments p1-q1 and p2-q2 (a segment may be a point).
float SegmentDistanceSquared(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2);

}  // namespace medley
