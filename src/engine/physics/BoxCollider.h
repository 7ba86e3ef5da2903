#pragma once
#include "engine/physics/Collider.h"

namespace medley {

// A box of `size` around the centre, turning and scaling with its object.
class BoxCollider : public Collider {
public:
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size);

protected:
    void BuildWorldShape(const glm::mat4& localToWorld, WorldShape& out) const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace medley
