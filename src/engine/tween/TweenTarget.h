#pragma once
#include "engine/core/GameObject.h"

namespace medley {

class Scene;

// What a tween belongs to: the tween dies quietly with it, and KillTweensOf finds tweens by it.
// A transform stands for its scene object.
class TweenTarget {
public:
    TweenTarget(GameObject& object) : scene_(&object.scene()), target_(&object) {}
    TweenTarget(Component& component) : scene_(&component.scene()), target_(&component) {}
    TweenTarget(Transform& transform) : TweenTarget(transform.gameObject()) {}

    Scene& scene() const { return *scene_; }
    const Tracked& tracked() const { return *target_; }

private:
    Scene* scene_;
    const Tracked* target_;
};

}  // namespace medley
