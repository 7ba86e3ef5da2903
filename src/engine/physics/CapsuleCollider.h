#pragma once
#include "engine/physics/Collider.h"

namespace medley {

// A capsule standing along the object's local y axis: `height` from end to end, caps included.
// A height below twice the radius makes it a sphere.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);

protected:
    void BuildWorldShape(const glm::mat4& localToWorld, WorldShape& out) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace medley
