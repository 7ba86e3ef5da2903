/*
 * Turns the registered colliders and bodies into enter and exit calls, one fixed step at a time.
 * FindOverlaps sweeps the 3D and the 2D list separately and hands close pairs to Consider, which
 * appends real overlaps to found_. UpdatePairs compares found_ with the pairs kept from the step
 * before, and Report calls the hooks for the differences. Each stage reads what the one before it
 * left in the member lists, so their order in AfterFixedUpdate matters.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace medley {

namespace {
constexpr int kTrackAxis = 2;
constexpr int kScreenAxis = 0;
}  // namespace

PhysicsWorld::PhysicsWorld(Scene&) {}

PhysicsWorld::~PhysicsWorld() = default;

// One bad component rejects the whole vector, so gravity_ is finite whenever it reaches
// Body::Step.
void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        Log::Debug("PhysicsWorld: gravity is not finite; kept the old one");
        return;
    }
    gravity_ = gravity;
}

void PhysicsWorld::Add(Collider& collider) {
    // An id for life, so a pair keeps its key across a collider's disable and enable.
    if (collider.physicsId_ == 0) collider.physicsId_ = nextId_++;
    // Remove picks its list by the same is2D() call, so a collider's answer must not change while
    // it is registered.
    auto& list = collider.is2D() ? entries2D_ : entries3D_;
    for (const Entry& e : list)
        if (e.collider == &collider) return;
    // Appended out of order and with default bounds; the next FindOverlaps fills the bounds and
    // sorts it into place.
    Entry entry;
    entry.collider = &collider;
    list.push_back(entry);
}

void PhysicsWorld::Remove(Collider& collider) {
    auto& list = collider.is2D() ? entries2D_ : entries3D_;
    std::erase_if(list, [&](const Entry& e) { return e.collider == &collider; });
}

// A body listed twice would be stepped twice in one fixed step, hence the search first.
void PhysicsWorld::Add(Body& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
}

void PhysicsWorld::Remove(Body& body) { std::erase(bodies_, &body); }

void PhysicsWorld::OnObjectDestroyed(GameObject& object) {
    // Components leave in OnDisable; this catches any the scene frees without one.
    const auto onObject = [&](const Entry& e) { return &e.collider->gameObject() == &object; };
    // pairs_ is left alone here: Report drops an exit when either collider's Ref comes back null.
    std::erase_if(entries3D_, onObject);
    std::erase_if(entries2D_, onObject);
    std::erase_if(bodies_, [&](const Body* b) { return &b->gameObject() == &object; });
}

void PhysicsWorld::AfterFixedUpdate() {
    // Counting up first makes the body cached in each Entry stale, so BodyOf looks it up afresh
    // this step.
    ++steps_;
    MoveBodies();
    // Emptied once for both sweeps, as UpdatePairs needs the 3D and 2D overlaps together; clearing
    // between them would turn 3D pairs into exits.
    found_.clear();
    FindOverlaps(entries3D_, kTrackAxis);
    FindOverlaps(entries2D_, kScreenAxis);
    UpdatePairs();
    Report();
}

void PhysicsWorld::MoveBodies() {
    const float dt = Time::fixedDeltaTime();
    for (Body* body : bodies_)
        if (body->isActiveAndEnabled()) body->Step(dt, gravity_);
}

void PhysicsWorld::FindOverlaps(std::vector<Entry>& list, int axis) {
    constexpr float kFar = std::numeric_limits<float>::infinity();
    for (Entry& e : list) {
        e.live = !e.collider->gameObject().IsDestroying() && e.collider->RefreshWorldShape();
        // A dead entry sorts to the far end, where no sweep reaches it.
        e.bounds = e.live ? e.collider->worldBounds() : Bounds{glm::vec3(kFar), glm::vec3(kFar)};
    }
    // Things move little between steps, so the list is nearly sorted and this is nearly linear.
    for (size_t i = 1; i < list.size(); ++i) {
        // Insertion sort by low end. The strict comparison leaves equal entries in their order, so
        // dead ones at infinity are not shuffled among themselves.
        const Entry moving = list[i];
        size_t j = i;
        for (; j > 0 && list[j - 1].bounds.min[axis] > moving.bounds.min[axis]; --j) list[j] = list[j - 1];
        list[j] = moving;
    }
    // Each pair is visited once, with i before j, so a key cannot appear twice in found_. With an
    // entry spanning 0 to 2, a later one starting at 2 is still tested, while one starting at 2.1
    // ends the inner loop.
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].live) continue;
        const float reach = list[i].bounds.max[axis];
        for (size_t j = i + 1; j < list.size() && list[j].bounds.min[axis] <= reach; ++j)
            if (list[j].live && list[i].bounds.Overlaps(list[j].bounds)) Consider(list[i], list[j]);
    }
}

// Finds the nearest enabled body at or above the collider's object. The answer is cached for the
// step, and a null result is cached too, so a collider without a body is not searched for again.
Body* PhysicsWorld::BodyOf(Entry& entry) {
    if (entry.bodyStep == steps_) return entry.body;
    entry.bodyStep = steps_;
    entry.body = nullptr;
    // The same answer as Collider::attachedBody, from the few live bodies rather than every
    // component up the tree.
    for (const Transform* t = &entry.collider->transform(); t && !entry.body; t = t->parent())
        for (Body* body : bodies_)
            if (&body->gameObject() == &t->gameObject() && body->isActiveAndEnabled()) {
                entry.body = body;
                break;
            }
    return entry.body;
}

void PhysicsWorld::Consider(Entry& first, Entry& second) {
    Collider* a = first.collider;
    Collider* b = second.collider;
    // The cheap flag test comes first, then the body lookup, then the exact shape test.
    if (!a->isTrigger && !b->isTrigger) return;
    Body* bodyA = BodyOf(first);
    Body* bodyB = BodyOf(second);
    // Neither moves, or both are parts of one moving thing.
    if (bodyA == bodyB) return;
    if (!ShapesOverlap(a->worldShape(), b->worldShape())) return;
    // The sweep may meet a pair in either order, so the lower id goes first to give one key. Ids 7
    // and 3 become 3 in the high half and 7 in the low half, 12884901895. The bodies swap along to
    // stay with their colliders.
    if (a->physicsId_ > b->physicsId_) {
        std::swap(a, b);
        std::swap(bodyA, bodyB);
    }
    const std::uint64_t key = (static_cast<std::uint64_t>(a->physicsId_) << 32) | b->physicsId_;
    found_.push_back({key, a, b, bodyA, bodyB});
}

// Walks two lists sorted by key side by side. With pairs_ at 5, 9 and found_ at 9, 12, key 5 is an
// exit, 9 carries on and 12 is an enter. nextPairs_ comes out sorted, as the next step requires.
void PhysicsWorld::UpdatePairs() {
    std::sort(found_.begin(), found_.end(), [](const Candidate& x, const Candidate& y) { return x.key < y.key; });
    nextPairs_.clear();
    exits_.clear();
    enters_.clear();
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < found_.size()) {
        if (j == found_.size() || (i < pairs_.size() && pairs_[i].key < found_[j].key)) {
            exits_.push_back(std::move(pairs_[i++]));
        } else if (i == pairs_.size() || found_[j].key < pairs_[i].key) {
            const Candidate& c = found_[j];
            nextPairs_.push_back({c.key, c.a, c.b, c.bodyA, c.bodyB});
            // An index rather than a copy, so found_ must stay unchanged until Report has
            // finished.
            enters_.push_back(j++);
        } else {
            // The old Pair is kept whole, so its exit goes to the bodies recorded when the overlap
            // began.
            nextPairs_.push_back(std::move(pairs_[i++]));
            ++j;
        }
    }
    pairs_.swap(nextPairs_);
}

void PhysicsWorld::Report() {
    // Hooks may enable, disable, create or destroy anything; the lists walked here stay put, and
    // nothing is freed before the frame ends.
    for (Pair& p : exits_) {
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (!a || !b || a->gameObject().IsDestroying() || b->gameObject().IsDestroying()) continue;
        Tell(*a, p.bodyA.get(), *b, false);
        Tell(*b, p.bodyB.get(), *a, false);
    }
    for (size_t k : enters_) {
        const Candidate& c = found_[k];
        // Checked just before the calls, since an earlier hook in this same report may have begun
        // destroying either object.
        if (c.a->gameObject().IsDestroying() || c.b->gameObject().IsDestroying()) continue;
        Tell(*c.a, c.bodyA, *c.b, true);
        Tell(*c.b, c.bodyB, *c.a, true);
    }
    exits_.clear();
}

void PhysicsWorld::Tell(Collider& self, Body* selfBody, Collider& other, bool enter) {
    GameObject& object = self.gameObject();
    TellObject(object, other, enter);
    // Skipped when the body sits on the collider's own object, whose components would otherwise
    // hear the event twice.
    if (selfBody && &selfBody->gameObject() != &object) TellObject(selfBody->gameObject(), other, enter);
}

// The count is taken before the first hook, so components added by a hook miss this event. Enabled
// state is read at each turn, so a hook can silence a component after it.
void PhysicsWorld::TellObject(GameObject& object, Collider& other, bool enter) {
    // By index: a hook may add components to this very object.
    const size_t count = object.components().size();
    for (size_t i = 0; i < count; ++i) {
        Component& c = *object.components()[i];
        if (!c.isActiveAndEnabled()) continue;
        if (enter) c.OnTriggerEnter(other);
        else c.OnTriggerExit(other);
    }
}

}  // namespace medley
