#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/physics/Bounds.h"

namespace medley {

class Body;
class Collider;
class GameObject;
class Scene;

// The scene's physics, run once per fixed step after every FixedUpdate of that step: bodies move
// first, then overlaps are found and trigger hooks reported. Made through
// scene.System<PhysicsWorld>(); colliders and bodies join it while they are live and enabled.
//
// Reporting rules:
// - A pair of colliders reports when at least one is a trigger, at least one moves with a Body
//   (Collider::attachedBody), they do not move with the same Body, and both are 3D or both 2D.
// - OnTriggerEnter goes out at the first step a pair overlaps, OnTriggerExit at the first step it
//   no longer does; each side's object's live components get the other collider, and so do the
//   components of the object holding a side's Body when the collider sits below it. Within a
//   step every exit comes before every enter, in a fixed order.
// - A side that is disabled or deactivated ends its pairs: the exit goes out at the next step
//   (to whatever is still live). A destroyed side ends them silently, on both sides, as the
//   collider is gone before an exit could name it; a pair whose side is destroyed before its
//   enter goes out reports nothing at all.
// - Transforms are read at step time, so anything moved by a tween or a direct write, or a shape
//   changed since the last step, is seen where it now is; pairs that already overlap when an
//   object comes alive report enter at the next step.
class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const glm::vec3& gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity);

    int colliderCount() const { return static_cast<int>(entries3D_.size() + entries2D_.size()); }
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    // Pairs that overlapped at the last step.
    int overlapCount() const { return static_cast<int>(pairs_.size()); }
    long stepCount() const { return steps_; }

    // One physics step.
    void AfterFixedUpdate() override;
    void OnObjectDestroyed(GameObject& object) override;

private:
    friend class Body;
    friend class Collider;

    struct Entry {
        Collider* collider = nullptr;
        Bounds bounds;
        Body* body = nullptr;  // valid only while bodyStep is the current step
        long bodyStep = -1;
        bool live = false;
    };
    struct Candidate {
        std::uint64_t key;
        Collider* a;
        Collider* b;
        Body* bodyA;
        Body* bodyB;
    };
    struct Pair {
        std::uint64_t key;
        Ref<Collider> a, b;
        Ref<Body> bodyA, bodyB;
    };

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Body& body);
    void Remove(Body& body);

    void MoveBodies();
    void FindOverlaps(std::vector<Entry>& list, int sweepAxis);
    void Consider(Entry& first, Entry& second);
    Body* BodyOf(Entry& entry);
    void UpdatePairs();
    void Report();
    static void Tell(Collider& self, Body* selfBody, Collider& other, bool enter);
    static void TellObject(GameObject& object, Collider& other, bool enter);

    // Kept sorted by the bounds' low end along the sweep axis: z, the track, for 3D; x for 2D.
    std::vector<Entry> entries3D_;
    std::vector<Entry> entries2D_;
    std::vector<Body*> bodies_;
    std::vector<Candidate> found_;
    std::vector<Pair> pairs_;  // sorted by key
    std::vector<Pair> nextPairs_;
    std::vector<Pair> exits_;
    std::vector<std::size_t> enters_;  // into found_
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    long steps_ = 0;
    std::uint32_t nextId_ = 1;
};

}  // namespace medley
