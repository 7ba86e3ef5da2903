#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"

namespace medley {

class PhysicsWorld;

// Makes its object (and the colliders on it and its children) a moving thing for the physics
// world. A kinematic body goes only where MovePosition sends it; a dynamic one falls under the
// world's gravity and is pushed by forces. Both are moved in the physics step, after every
// FixedUpdate of that step. Bodies pass through each other and through solid colliders alike:
// the world reports trigger overlaps and resolves no contacts.
class Body : public Component {
public:
    bool isKinematic = false;
    bool useGravity = true;

    float mass() const { return mass_; }
    void SetMass(float mass);
    const glm::vec3& velocity() const { return velocity_; }
    void SetVelocity(const glm::vec3& velocity);
    // Where the body is now (its object's world position); a requested move shows after the step.
    glm::vec3 position() const;

    // Puts the body at this world position in the coming physics step; the last request wins.
    void MovePosition(const glm::vec3& world);
    // Kinematic bodies ignore forces. Force and Acceleration last for the coming step only, so a
    // steady push is added again in every FixedUpdate.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;

    // Constant acceleration over the step, so a free fall lands where the formula says.
    void Step(float dt, const glm::vec3& gravity);
    void ClearPending();

    glm::vec3 velocity_{0.0f};
    glm::vec3 acceleration_{0.0f};
    glm::vec3 velocityChange_{0.0f};
    glm::vec3 moveTarget_{0.0f};
    PhysicsWorld* world_ = nullptr;
    float mass_ = 1.0f;
    bool hasMove_ = false;
};

}  // namespace medley
