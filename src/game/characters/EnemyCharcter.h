#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/Body.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/characters/PlayerRefrences.h"
#include "game/core/JumpType.h"
#include "game/core/PlayerState.h"

namespace medley {

class GroundArea;

// A computer racer. It always takes the state each area asks for and jumps every zone it meets,
// so it has no judgement, slow-down or bonus; its running speed carries a small offset of its own.
class EnemyCharcter : public Component {
public:
    // Scene settings.
    float runSpeed = 2.0f;  // rewritten by the running and skateboard states
    float skateSpeed = 2.2f;
    float normalRunningSpeed = 2.0f;  // the racer's own offset is added on its first frame
    float startRunSpeed = 1.6f;
    Ref<PlayerRefrences> playerRef;
    Ref<ParticleEffect> swimmingParticles;

    // Run time.
    PlayerState playerState = PlayerState::idle;
    Ref<Body> rg;
    Ref<CapsuleCollider> capsuleCollider;
    Ref<AnimationController> animator;
    bool isMoving = false;
    bool isPlaying = false;
    float totalDistance = 0.0f;
    glm::vec3 endPoint{0.0f};
    // An opponent left inactive never runs its first frame and so ignores the race's calls.
    bool startCalled = false;

    static constexpr float kSpeedOffsetMin = -0.1f;
    static constexpr float kSpeedOffsetMax = 0.12f;
    static constexpr float kSwimCapsuleHeight = 0.62f;
    static constexpr float kRunCapsuleHeight = 0.51f;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

    void StartMoving(Transform& endLinePoint, GroundArea& startArea);
    void StopMoving();

    void GotoNormalRunning();
    void GoToJumpOverBarrier();
    void GoToAirJump();
    void GoToSwimmnigState();
    void GotoSkateBoard();
    void GoToGymnasticsState();

    void LossAnim();
    void DisableStateGoRunning();

private:
    void OnAreaTrigger(Collider& trigger);
    void OnJumpTrigger(Collider& trigger);
    void OnFinish();
    void LeaveCurrentState();
    void Enter(PlayerState state);
    Sequence Jump(JumpType type, glm::vec3 endJumpPoint);

    // "opponent<i>" by the racer's place in the race control's list.
    std::string RacerName() const;
    void SetCapsuleHeight(float y);
    void Show(const Ref<GameObject> PlayerRefrences::*gear, bool shown) const;
};

}  // namespace medley
