/*
 * Ties a shape to the physics world while enabled and caches its world-space form.
 * RefreshWorldShape rebuilds the shape and its bounds when the pose stamp or the settings version
 * has moved on, and otherwise returns the last verdict.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"

namespace medley {

namespace {
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void Collider::SetCenter(const glm::vec3& local) {
    if (!Finite(local)) {
        Log::Debug(Describe() + ": centre is not finite; kept the old one");
        return;
    }
    center_ = local;
    ShapeChanged();
}

bool Collider::CompareTag(std::string_view tag) const { return gameObject().CompareTag(tag); }

Body* Collider::attachedBody() const {
    // Starts at the object itself, and a disabled body does not end the search: a live one further
    // up still counts.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        Body* body = t->gameObject().GetComponent<Body>();
        if (body && body->isActiveAndEnabled()) return body;
    }
    return nullptr;
}

std::string Collider::Describe() const { return TypeName() + " on " + gameObject().name; }

void Collider::OnEnable() {
    world_ = &scene().System<PhysicsWorld>();
    world_->Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

bool Collider::RefreshWorldShape() {
    if (PoseUnchanged()) return usable_;
    BuildWorldShape(transform().localToWorldMatrix(), worldShape_);
    worldBounds_ = BoundsOf(worldShape_);
    usable_ = !std::holds_alternative<std::monostate>(worldShape_) && Finite(worldBounds_.min) &&
              Finite(worldBounds_.max);
    // The flag is never reset, so a collider logs this once however often its shape goes bad.
    if (!usable_ && !reportedBadShape_) {
        reportedBadShape_ = true;
        Log::Debug(Describe() + ": shape is empty or its transform is not finite; it overlaps nothing");
    }
    // Bad shapes are remembered too, so they are not rebuilt until something changes.
    RememberPose();
    return usable_;
}

bool Collider::PoseUnchanged() const {
    // Both stamps must match: a setter moves only the version, a moved transform only the pose.
    return builtVersion_ == shapeVersion_ && builtPose_ != 0 && transform().poseStamp() == builtPose_;
}

void Collider::RememberPose() {
    builtVersion_ = shapeVersion_;
    builtPose_ = transform().poseStamp();
}

}  // namespace medley
