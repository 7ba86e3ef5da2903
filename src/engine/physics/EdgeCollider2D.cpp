/*
 * Holds a chain of 2D points with a thickness and flattens it into a world-space polyline. The
 * setters check their input before storing it and mark the shape as changed, so the next build
 * picks it up.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace medley {

void EdgeCollider2D::SetPoints(std::vector<glm::vec2> points) {
    if (points.empty()) {
        Log::Debug(Describe() + ": an edge needs at least one point; kept the old points");
        return;
    }
    // Every point is checked before any is stored, so a bad list leaves the old edge whole.
    for (const glm::vec2& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            Log::Debug(Describe() + ": a point is not finite; kept the old points");
            return;
        }
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0.0f) {
        Log::Debug(Describe() + ": edge radius " + std::to_string(radius) + " is not a finite non-negative number");
        return;
    }
    edgeRadius_ = radius;
    ShapeChanged();
}

void EdgeCollider2D::BuildWorldShape(const glm::mat4& m, WorldShape& out) const {
    // Refill the held polyline in place so a steady scene allocates nothing per step.
    if (!std::holds_alternative<PolylineShape2D>(out)) out.emplace<PolylineShape2D>();
    auto& line = std::get<PolylineShape2D>(out);
    line.points.resize(points_.size());
    const glm::vec3 c = center();
    for (size_t i = 0; i < points_.size(); ++i) {
        // The centre's z goes through the matrix, since a tilted object can turn it into x or y;
        // the resulting depth is then dropped.
        const glm::vec4 world = m * glm::vec4(points_[i].x + c.x, points_[i].y + c.y, c.z, 1.0f);
        line.points[i] = glm::vec2(world);
    }
    // The larger of the x and y scales applies: radius 0.1 under scales 2 and 3 becomes 0.3.
    line.radius = edgeRadius_ * std::max(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])));
}

}  // namespace medley
