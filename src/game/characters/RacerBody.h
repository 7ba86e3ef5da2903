#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/Body.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/characters/JumpMove.h"
#include "game/characters/PlayerRefrences.h"
#include "game/characters/StateLook.h"
#include "game/core/PlayerState.h"

namespace medley {

class GroundArea;
class JumpArea_Collider;

// What the player's racer and a computer racer have in common: the body that runs along the track
// at its state's speed and reports how far it has come, the dispatch of the track's volumes, the
// jump sequence (one table for both, see JumpMove), the gear a state puts on and takes off, and the
// capsule that sits higher afloat. Each racer adds its own rules through the hooks below.
class RacerBody : public Component {
public:
    // Scene settings.
    float runSpeed = 2.0f;  // rewritten by the running and skateboard states
    float skateSpeed = 2.2f;
    float normalRunningSpeed = 2.0f;
    float startRunSpeed = 1.6f;
    Ref<PlayerRefrences> playerRef;
    Ref<ParticleEffect> swimmingParticles;

    // Run time.
    PlayerState playerState = PlayerState::idle;
    Ref<AnimationController> animator;
    Ref<Body> rg;
    Ref<CapsuleCollider> capsuleCollider;
    bool isMoving = false;
    bool isPlaying = false;
    float totalDistance = 0.0f;
    glm::vec3 endPoint{0.0f};

    static constexpr float kSwimCapsuleHeight = 0.62f;

    RacerKind racerKind() const { return kind_; }

    void Start() override;
    void FixedUpdate() final;
    void OnTriggerEnter(Collider& other) final;

    void StopMoving();

protected:
    // `className` names the racer in the debug log; `runCapsuleHeight` is where its capsule sits
    // out of the water.
    RacerBody(RacerKind kind, const char* className, float runCapsuleHeight)
        : kind_(kind), className_(className), runCapsuleHeight_(runCapsuleHeight) {}

    // The racer's name in the event feed.
    virtual std::string RacerName() const = 0;
    // Forward speed of this physics step.
    virtual float ForwardSpeed() const { return runSpeed; }
    // Progress from start (0) to finish (1), every physics step while moving.
    virtual void ReportProgress(float progress) = 0;

    // The volumes of the track, in the order they are tested.
    virtual void BeforeAreaEntry(GameObject& volume) { (void)volume; }
    virtual void OnAreaEntered(GroundArea& area) = 0;
    // The jump a zone starts for this racer; null for none.
    virtual const JumpMove* JumpAt(const JumpArea_Collider& zone) const = 0;
    virtual void OnDeathVolume() = 0;
    virtual void OnEndLine() = 0;
    virtual void OnBarrier() {}

    // Around the shared jump sequence.
    virtual void OnTakeOff(const JumpMove& move) { (void)move; }
    virtual void OnLeftGround(const JumpMove& move) { (void)move; }
    virtual void OnLanded() {}

    // Measures the race from here to the finish.
    void AimAt(const Transform& endLinePoint);
    // Puts a state's gear, animation bool, speed and float on; returns its row.
    const StateLook& PutOnState(PlayerState state);
    // Takes the current state's off again; returns its row.
    const StateLook& TakeOffState();

    void SetCapsuleHeight(float y);
    void ShowGear(StateLook::Gear gear, bool shown) const;
    static void Show(const Ref<GameObject>& object, bool shown);
    static void Play(const Ref<ParticleEffect>& effect);
    static void Stop(const Ref<ParticleEffect>& effect);

    const char* className() const { return className_; }

private:
    void OnAreaVolume(Collider& trigger);
    void OnJumpVolume(Collider& trigger);
    Sequence Jump(const JumpMove& move, float endZ);

    const RacerKind kind_;
    const char* const className_;
    const float runCapsuleHeight_;
};

}  // namespace medley
