#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/WorldShape.h"

namespace medley {

class Body;
class PhysicsWorld;

// A shape on a scene object that the physics world checks for overlaps while the object is live
// and the component enabled. A pair of colliders reports OnTriggerEnter/OnTriggerExit when at
// least one is a trigger and at least one moves with a Body; see PhysicsWorld for the rules.
class Collider : public Component {
public:
    bool isTrigger = false;

    // In the object's local space.
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& local);

    bool CompareTag(std::string_view tag) const;
    // The nearest active and enabled Body on this object or its parents (one Body an object).
    Body* attachedBody() const;
    // 2D colliders only ever meet other 2D colliders.
    virtual bool is2D() const { return false; }

    // The shape and bounds as the last physics step saw them.
    const WorldShape& worldShape() const { return worldShape_; }
    const Bounds& worldBounds() const { return worldBounds_; }

    void OnEnable() final;
    void OnDisable() final;

protected:
    // Writes the shape for the given local-to-world matrix; reuses what `out` holds where it can.
    virtual void BuildWorldShape(const glm::mat4& localToWorld, WorldShape& out) const = 0;
    // For bad-input log lines: "CapsuleCollider on racer".
    std::string Describe() const;
    // Every setter that changes the shape calls this, so the next step builds it afresh.
    void ShapeChanged() { ++shapeVersion_; }

private:
    friend class PhysicsWorld;

    // Reads the transforms now; false when the shape came out empty or not finite.
    bool RefreshWorldShape();
    // Most colliders are scenery that never moves: when no transform up the tree and no setting
    // changed since the last build, the shape is still good and building it again would be the
    // costliest part of a step.
    bool PoseUnchanged() const;
    void RememberPose();

    glm::vec3 center_{0.0f};
    WorldShape worldShape_;
    Bounds worldBounds_;
    std::uint64_t builtPose_ = 0;  // the transform's pose stamp at the last build; 0: none
    std::uint32_t shapeVersion_ = 0;
    std::uint32_t builtVersion_ = 0;
    bool usable_ = false;
    PhysicsWorld* world_ = nullptr;
    std::uint32_t physicsId_ = 0;
    bool reportedBadShape_ = false;
};

}  // namespace medley
