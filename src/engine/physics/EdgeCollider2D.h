#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace medley {

// A 2D line through points in the object's local x/y plane (offset by the centre's x and y),
// seen in the world x/y plane and thickened by the edge radius. It meets only other 2D
// colliders: two edges overlap where they cross or come within their summed radii. A single
// point is a disc of the edge radius, which is how a small falling thing meets an edge. It moves
// with a Body like any other collider.
class EdgeCollider2D : public Collider {
public:
    bool is2D() const override { return true; }

    const std::vector<glm::vec2>& points() const { return points_; }
    // At least one point, all finite.
    void SetPoints(std::vector<glm::vec2> points);
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float radius);

protected:
    void BuildWorldShape(const glm::mat4& localToWorld, WorldShape& out) const override;

private:
    std::vector<glm::vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    float edgeRadius_ = 0.0f;
};

}  // namespace medley
