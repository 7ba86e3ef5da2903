/*
 * Collects moves and forces between physics steps and turns them into motion once a step. Setters
 * and AddForce refuse non-finite input, then store it; Step uses up what is pending and clears it.
 * Being enabled or disabled adds the body to the scene's physics world or removes it.
 */
#include "engine/physics/Body.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace medley {

namespace {
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void Body::SetMass(float mass) {
    // A zero mass would make the divisions in AddForce infinite.
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Log::Debug("Body on " + gameObject().name + ": mass " + std::to_string(mass) +
                   " is not a finite positive number; kept " + std::to_string(mass_));
        return;
    }
    mass_ = mass;
}

void Body::SetVelocity(const glm::vec3& velocity) {
    if (!Finite(velocity)) {
        Log::Debug("Body on " + gameObject().name + ": velocity is not finite; kept the old one");
        return;
    }
    velocity_ = velocity;
}

glm::vec3 Body::position() const { return transform().position(); }

void Body::MovePosition(const glm::vec3& world) {
    if (!Finite(world)) {
        Log::Debug("Body on " + gameObject().name + ": MovePosition to a non-finite point; not moved");
        return;
    }
    moveTarget_ = world;
    hasMove_ = true;
}

void Body::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!Finite(force)) {
        Log::Debug("Body on " + gameObject().name + ": AddForce with a non-finite vector; ignored");
        return;
    }
    // Mass is divided out now, so a later SetMass does not alter a pending push. With mass 2, a
    // Force of 10 adds 5 to the acceleration and an Impulse of 10 adds 5 to the velocity.
    switch (mode) {
        case ForceMode::Force: acceleration_ += force / mass_; return;
        case ForceMode::Acceleration: acceleration_ += force; return;
        case ForceMode::Impulse: velocityChange_ += force / mass_; return;
        case ForceMode::VelocityChange: velocityChange_ += force; return;
    }
    Log::Debug("Body on " + gameObject().name + ": unknown force mode " + std::to_string(static_cast<int>(mode)));
}

void Body::OnEnable() {
    world_ = &scene().System<PhysicsWorld>();
    world_->Add(*this);
}

void Body::OnDisable() {
    // Requests made before disabling must not fire on the first step after enabling; the velocity
    // is kept.
    ClearPending();
    if (world_) world_->Remove(*this);
}

void Body::ClearPending() {
    acceleration_ = velocityChange_ = glm::vec3(0.0f);
    hasMove_ = false;
}

void Body::Step(float dt, const glm::vec3& gravity) {
    Transform& t = transform();
    const glm::vec3 start = t.position();
    // For a dynamic body the move target only replaces the starting point; the step's own motion
    // is still added to it.
    glm::vec3 p = hasMove_ ? moveTarget_ : start;
    if (!isKinematic) {
        const glm::vec3 a = acceleration_ + (useGravity ? gravity : glm::vec3(0.0f));
        velocity_ += velocityChange_;
        // Uses the velocity from before this step's acceleration, hence the half term. Falling
        // from rest with gravity -9.81 and dt 0.02, two steps give -0.001962 and then -0.007848,
        // exactly half of g times 0.04 squared.
        p += velocity_ * dt + 0.5f * a * dt * dt;
        velocity_ += a * dt;
    }
    // A body at rest is not written back: under a parent that would round off its place each step.
    if (p != start) t.SetPosition(p);
    ClearPending();
}

}  // namespace medley
