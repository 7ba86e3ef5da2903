#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"

namespace medley {

// Sits on the camera rig: keeps the rig at a fixed offset behind the player's racer, smoothing the
// height and the distance along the track, moves it from the menu view to the race view, and
// shakes the camera inside the rig while the racer is in a wrong state.
class CameraFollow : public Component {
public:
    static inline Ref<CameraFollow> instance;

    // Scene settings.
    Ref<GameObject> target;
    float SmoothTime = 0.1f;
    float minYPos = -2.0f;
    // Shakes camTrans; restarted and paused only.
    Ref<TweenAnimation> cameraShakeAnim;
    // The camera inside the rig, at rest at local zero.
    Ref<GameObject> camTrans;
    // Its local pose is the rig's race pose.
    Ref<GameObject> gameView;
    Ref<GameObject> directionaLight;
    bool moveLight = true;

    // Run time.
    glm::vec3 offset{0.0f};
    float yVelocity = 0.0f;
    float zVelocity = 0.0f;
    bool stopFollowing = false;

    static constexpr float kGameViewSeconds = 0.75f;
    static constexpr glm::vec3 kGameViewLightEuler{50.0f, -30.0f, 0.0f};

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void GotoGameView();
    void RecalculateOffset();
    void StopFollowing();
    void SetTarget(Transform& trans);
    void StartShaking();
    void StopShaking();
};

}  // namespace medley
