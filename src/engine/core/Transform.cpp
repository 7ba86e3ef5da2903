/*
 * Keeps each transform's local pose and derives world values through its parent on demand. Setters
 * drop out when the new bits equal the old; otherwise Moved takes a fresh stamp and forgets the
 * kept world values down the subtree. Reading a kept world value or the stamp clears the stale
 * mark here and above, which lets a later move of an ancestor reach this transform again.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"

namespace medley {

namespace {
std::uint64_t lastPoseStamp = 0;

// Bit for bit, so a set of -0 over 0 (or of a NaN) still counts as a change.
template <class T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

Transform::Transform(GameObject& owner) : owner_(owner), poseStamp_(++lastPoseStamp) {}

std::uint64_t Transform::poseStamp() const {
    // Moved stops at a stale transform, so a stale child would miss a move above it. Clearing the
    // marks up to the first fresh ancestor makes the next move come down and change this stamp.
    for (const Transform* t = this; t && t->stale_; t = t->parent_) t->stale_ = false;
    return poseStamp_;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    if (Same(p, localPosition_)) return;
    localPosition_ = p;
    Moved();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    if (Same(s, localScale_)) return;
    localScale_ = s;
    Moved();
}

void Transform::Moved() {
    // Comes before the stale check, so the moved transform itself gets a new stamp each time.
    poseStamp_ = ++lastPoseStamp;
    // Below a stale transform everything is stale already.
    if (stale_) return;
    stale_ = true;
    known_ = 0;
    for (Transform* c : children_) c->Moved();
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    Moved();
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // Refuse cycles: a transform cannot go under itself or one of its own children.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;

    // Read before the parent changes, as all three go through the old parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // DetachFromParent does nothing for a root, so without this a former root would go on using
    // its kept values under the new parent.
    Moved();
    if (keepWorldPose) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        SetLocalScale(worldScale / parentScale);
    }
    owner_.OnParentChanged();
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* c : children_)
        if (c->gameObject().name == name) return c;
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::SetLocalRotation(const glm::quat& q) {
    // Normalised before the comparison, so a longer quaternion for the same rotation need not
    // count as a move; its negation has other bits and does.
    const glm::quat n = glm::normalize(q);
    if (Same(n, localRotation_)) return;
    localRotation_ = n;
    Moved();
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    const glm::quat q = EulerToQuat(degrees);
    if (Same(q, localRotation_)) return;
    localRotation_ = q;
    Moved();
}

glm::quat Transform::rotation() const {
    if (!(known_ & kRotation)) {
        worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
        known_ |= kRotation;
        stale_ = false;
    }
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    const glm::quat q = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
    if (Same(q, localRotation_)) return;
    localRotation_ = q;
    Moved();
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

// Multiplies the scales axis by axis and leaves rotation out, so below a turned parent with uneven
// scale it differs from what the matrix does to a shape.
glm::vec3 Transform::lossyScale() const {
    if (!(known_ & kScale)) {
        worldScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
        known_ |= kScale;
        stale_ = false;
    }
    return worldScale_;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (!(known_ & kMatrix)) {
        // Scale acts first, then rotation, then translation: point (1, 0, 0) with scale 2, a
        // quarter turn about z and position (5, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (5,
        // 2, 0).
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                                glm::scale(glm::mat4(1.0f), localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        known_ |= kMatrix;
        stale_ = false;
    }
    return world_;
}

glm::vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

}  // namespace medley
