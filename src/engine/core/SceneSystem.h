#pragma once

namespace medley {

class GameObject;

// An engine service that runs at fixed points of the frame (physics, tweens, UI input).
// Systems are made on first use through Scene::System<T>() and live as long as the scene.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Frame step 1, after the front-end has set this frame's input.
    virtual void OnInput() {}
    // Frame step 2, after every FixedUpdate of one fixed step.
    virtual void AfterFixedUpdate() {}
    // Frame step 4, after sequences and delayed calls.
    virtual void AfterUpdate() {}
    // The object is about to be freed: drop every pointer to it.
    virtual void OnObjectDestroyed(GameObject&) {}
};

}  // namespace medley
