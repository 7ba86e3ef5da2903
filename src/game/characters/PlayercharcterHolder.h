#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/Body.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/characters/PlayerRefrences.h"
#include "game/core/GroundArea.h"
#include "game/core/PlayerState.h"

namespace medley {

struct StateLook;

// The player's racer: runs it along the track at its state's speed, switches its state when the
// race control asks, judges each switch against the area it is in and reports progress; jumps in
// the jump zones, trips on barriers, dies in death volumes and walks the bonus points after the
// finish line.
class PlayercharcterHolder : public Component {
public:
    // Scene settings.
    float runSpeed = 2.0f;  // rewritten by the running and skateboard states
    float slowDownspeed = 1.0f;
    float timeTochange = 0.5f;  // grace period after entering an area

    float currentChangeTime = 0.0f;
    bool waitingChange = false;

    float skateSpeed = 2.2f;
    float normalRunningSpeed = 2.0f;
    float startRunSpeed = 1.6f;
    Ref<PlayerRefrences> playerRef;
    Ref<ParticleEffect> transitionEfects;
    Ref<ParticleEffect> swimmingParticles;
    Ref<ParticleEffect> runSmokeParticles;
    Ref<ParticleEffect> chargeParticles;
    Ref<GameObject> playerArrow;
    Ref<AudioSource> loopAudioSource;
    std::shared_ptr<const AudioClip> runClip, skateClip, swimClip;
    std::shared_ptr<const AudioClip> obstacleJumpClip, airJumpClip, gymnasticsJumpClip;

    // Run time.
    PlayerState playerState = PlayerState::idle;
    PlayerState areaEntered = PlayerState::runningNormal;
    Ref<AnimationController> animator;
    Ref<Body> rg;
    Ref<CapsuleCollider> capsuleCollider;
    bool isMoving = false;
    bool isPlaying = false;
    bool slowDown = false;
    float totalDistance = 0.0f;
    glm::vec3 endPoint{0.0f};
    Ref<GroundArea> groundArea;
    bool showHint = false;
    // The trigger object of the last area that gave a hint.
    Ref<GameObject> lastHintObject;
    int firstInputdone = 0;

    static constexpr float kSwimCapsuleHeight = 0.62f;
    static constexpr float kRunCapsuleHeight = 0.485f;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    void StartMoving(Transform& endLinePoint, GroundArea& startArea);
    void StopMoving();

    void GotoNormalRunning();
    void GoToJumpOverBarrier();
    void GoToAirJump();
    void GoToSwimmnigState();
    void GotoSkateBoard();
    void GoToGymnasticsState();
    void DisableCurrentState();

    void LevelLossed();
    void PlayChargePArticles();
    void StopChargeParticles();
    void ActivateShowint() { showHint = true; }
    void SetAudiosourcevolume(float value);

private:
    // How one kind of jump goes; the table is in the source.
    struct JumpMove;
    // The jump a zone's state starts; null for states that do not jump.
    static const JumpMove* JumpFor(PlayerState state);

    void CheckCorrectState();
    // Every state switch goes through here, so the event feed sees each one.
    void SwitchState(PlayerState state);
    // The loop sound a state plays; null for none.
    const std::shared_ptr<const AudioClip>* LoopClip(const StateLook& look) const;
    void EnterArea(GroundArea& area);
    void OnAreaTrigger(Collider& trigger);
    void OnJumpAreaTrigger(Collider& trigger);
    void OnDeathTrigger();
    void EndLineReached();
    void JumpLoss();

    Sequence Jump(const JumpMove* move, float endZ);
    Sequence WalkBonusPoints(std::vector<glm::vec3> points);

    void PlayLoop(const std::shared_ptr<const AudioClip>& clip);
    void SetCapsuleHeight(float y);
    static void Show(const Ref<GameObject>& object, bool shown);
    static void Play(const Ref<ParticleEffect>& effect);
    static void Stop(const Ref<ParticleEffect>& effect);
};

}  // namespace medley
