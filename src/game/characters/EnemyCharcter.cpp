/*
 * Runs a computer racer from the start call to the finish. FixedUpdate pushes the body forward
 * while both isMoving and isPlaying are true, and trigger volumes do the rest: an area volume puts
 * the racer straight into the state it asks for, a jump zone starts the Jump sequence, and the end
 * line ends the race as lost for the player. Enter first undoes the old state through
 * LeaveCurrentState, so it relies on playerState still naming that state. Start must have run
 * before StartMoving, LossAnim or DisableStateGoRunning has any effect.
 */
#include "game/characters/EnemyCharcter.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/characters/StateLook.h"
#include "game/core/AreaCollider.h"
#include "game/core/GameManager.h"
#include "game/core/GameTags.h"
#include "game/core/GroundArea.h"
#include "game/core/JumpArea_Collider.h"
#include "game/core/LevelManager.h"
#include "game/core/RaceEvents.h"
#include "game/ui/UIManager.h"

namespace medley {

namespace {
// The track runs along +z, which is why a jump changes only the z of its target.
constexpr glm::vec3 kTrackForward{0.0f, 0.0f, 1.0f};

// Times are in seconds. holdAfterTakeOff counts from take-off, not from entering the zone, so
// gymnastics keeps the racer from running for 0.25 + 1.75 = 2 seconds.
struct JumpMove {
    float firstWait;
    float power;
    float duration;
    const char* trigger;
    float holdAfterTakeOff;
    const char* kind;
};

// Tuned on their own: the obstacle jump holds the racer a quarter second longer than the player's.
JumpMove MoveFor(JumpType type) {
    switch (type) {
        case JumpType::air: return {0.0f, 1.0f, 1.0f, "jumpair", 1.01f, "air"};
        case JumpType::obstacle: return {0.0f, 1.25f, 2.0f, "jumpobstacle", 2.5f, "obstacle"};
        case JumpType::gymnastics: return {0.25f, 0.5f, 1.75f, "gymnastics", 1.75f, "gymnastics"};
    }
    // Reached only by a value outside the three types. The trigger is then null, so OnJumpTrigger
    // checks KnownJump before it starts a jump.
    return {};
}

bool KnownJump(JumpType type) {
    return type == JumpType::air || type == JumpType::obstacle || type == JumpType::gymnastics;
}
}  // namespace

void EnemyCharcter::Start() {
    rg = GetComponent<Body>();
    capsuleCollider = GetComponent<CapsuleCollider>();
    if (!rg || !capsuleCollider)
        Log::Debug("EnemyCharcter on " + gameObject().name + ": needs a Body and a CapsuleCollider on its object");
    if (playerRef) animator = playerRef->animator;
    if (animator && GameManager::instance)
        animator->SetControllerSet(GameManager::instance->GetRandomAnimatorController());
    else
        Log::Debug("EnemyCharcter on " + gameObject().name +
                   ": no outfit, animation controller or game manager, the racer stays unanimated");
    // With the default of 2.0 this gives about 1.9 to 2.12. It adds to the field itself, so a
    // second run would shift the speed again.
    normalRunningSpeed += Random::Range(kSpeedOffsetMin, kSpeedOffsetMax);
    startCalled = true;
}

void EnemyCharcter::StartMoving(Transform& endLinePoint, GroundArea& startArea) {
    (void)startArea;  // an opponent needs no area to judge against
    // Before Start there is no body, animator or speed offset, so the whole call is dropped.
    if (!startCalled) return;
    isMoving = true;
    // Racers side by side should not stride in step.
    if (animator) animator->SetFloat("offset", Random::Range(0.0f, animator->currentStateLength()));
    // Must come before playerState is set below: LeaveCurrentState has to see idle to switch the
    // run animation on.
    GotoNormalRunning();
    playerState = PlayerState::runningNormal;
    isPlaying = true;
    endPoint = endLinePoint.position();
    // Straight-line distance from where the racer stands now, the yardstick for progress in
    // FixedUpdate.
    totalDistance = glm::distance(transform().position(), endPoint);
}

void EnemyCharcter::StopMoving() {
    isMoving = false;
    isPlaying = false;
}

// Progress is the share of the starting distance already covered: with 100 at the start and 25
// left it reports 0.75. A zero starting distance reports 1 instead of dividing.
void EnemyCharcter::FixedUpdate() {
    if (!isMoving || !isPlaying || !rg) return;
    rg->MovePosition(rg->position() + kTrackForward * runSpeed * Time::fixedDeltaTime());
    // Every opponent moves the one avatar: it shows whichever reported last.
    const float progress =
        totalDistance > 0.0f ? 1.0f - glm::distance(transform().position(), endPoint) / totalDistance : 1.0f;
    if (UIManager::instance) UIManager::instance->UpdateEnemyAvatarProgress(progress);
}

void EnemyCharcter::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(GameTags::areaTag)) {
        OnAreaTrigger(other);
    } else if (other.CompareTag(GameTags::jumpAreaTag)) {
        OnJumpTrigger(other);
    } else if (other.CompareTag(GameTags::deathTag)) {
        // The race control's only call for this, LevelLossed(false), ends the race without a loss
        // panel, leaving the player nothing to tap; so the opponent just stops and the race goes on.
        isMoving = false;
    } else if (other.CompareTag(GameTags::endlineTag)) {
        OnFinish();
    }
    // Barriers and everything else never stop an opponent.
}

// Enters the area's state at once, even if the racer is in it already; Enter then takes the look
// off and puts it on again.
void EnemyCharcter::OnAreaTrigger(Collider& trigger) {
    const auto* marker = trigger.gameObject().GetComponent<AreaCollider>();
    if (!marker || !marker->area) {
        Log::Debug("EnemyCharcter: area volume " + trigger.gameObject().name + " names no area, ignored");
        return;
    }
    const GroundArea& area = *marker->area;
    RaceEvents::Emit("area", [&] {
        return RaceEvents::Fields{
            {"racer", RacerName()},
            {"state", ToString(area.playerState)},
            {"index", LevelManager::instance ? LevelManager::instance->AreaIndex(area) : -1}};
    });
    switch (area.playerState) {
        case PlayerState::runningNormal: GotoNormalRunning(); break;
        case PlayerState::jumpingObstacle: GoToJumpOverBarrier(); break;
        case PlayerState::jumpingInAir: GoToAirJump(); break;
        case PlayerState::swimming: GoToSwimmnigState(); break;
        case PlayerState::skateBoard: GotoSkateBoard(); break;
        case PlayerState::gymnastics: GoToGymnasticsState(); break;
        // Neither names a way of moving, so the racer keeps its present state and speed.
        case PlayerState::idle:
        case PlayerState::endLine: break;
    }
}

// The jump is chosen by the zone's own type, not by playerState, so the racer jumps whatever state
// it is in. A zone with no landing point or an unknown type is logged and run through.
void EnemyCharcter::OnJumpTrigger(Collider& trigger) {
    const auto* zone = trigger.gameObject().GetComponent<JumpArea_Collider>();
    if (!zone || !zone->endJumpPoint) {
        Log::Debug("EnemyCharcter: jump zone " + trigger.gameObject().name + " has no landing point, ignored");
        return;
    }
    if (!KnownJump(zone->jumpType)) {
        Log::Debug("EnemyCharcter: jump zone " + trigger.gameObject().name + " names jump type " +
                   std::to_string(static_cast<int>(zone->jumpType)) + ", ignored");
        return;
    }
    StartSequence(Jump(zone->jumpType, zone->endJumpPoint->transform().position()));
}

Sequence EnemyCharcter::Jump(JumpType type, glm::vec3 endJumpPoint) {
    // A racer already in the air (or stopped) ignores the zone.
    if (!isMoving) co_return;
    // Halts FixedUpdate, so forward steps do not compete with the tween, and makes a second zone
    // end at the check above.
    isMoving = false;
    const JumpMove move = MoveFor(type);
    if (move.firstWait > 0.0f) co_await Wait(move.firstWait);
    // Read after the wait, so the arc starts where the racer stands at take-off. Keeping x and y
    // makes it land at the same height.
    const glm::vec3 at = transform().position();
    Tweens::Jump(transform(), {at.x, at.y, endJumpPoint.z}, move.power, 1, move.duration);
    if (animator) animator->SetTrigger(move.trigger);
    RaceEvents::Emit("jump", [&] { return RaceEvents::Fields{{"racer", RacerName()}, {"kind", move.kind}}; });
    // The hold is never shorter than the tween: 1.01 against 1.0 for air, 2.5 against 2.0 for
    // obstacle, 1.75 for both in gymnastics.
    co_await Wait(move.holdAfterTakeOff);
    // The stick goes away with the landing, not with the state.
    if (type == JumpType::obstacle) Show(&PlayerRefrences::jumpStick, false);
    // isPlaying is left alone: if StopMoving or LossAnim cleared it during the jump, FixedUpdate
    // still does nothing after landing.
    isMoving = true;
    RaceEvents::Emit("land", [&] { return RaceEvents::Fields{{"racer", RacerName()}}; });
}

// An opponent over the line means the player has lost, hence LevelLossed(true).
void EnemyCharcter::OnFinish() {
    RaceEvents::Emit("finish", [&] { return RaceEvents::Fields{{"racer", RacerName()}}; });
    isMoving = false;
    if (animator) animator->SetTrigger("win");
    if (LevelManager::instance) LevelManager::instance->LevelLossed(true);
    else Log::Debug("EnemyCharcter on " + gameObject().name + ": finished with no race control in the scene");
    if (UIManager::instance) UIManager::instance->DisableInGamePanel();
}

// Thin entry points: the whole change of state happens in Enter, so a new state needs its rules
// there or in StateLook.
void EnemyCharcter::GotoNormalRunning() { Enter(PlayerState::runningNormal); }
void EnemyCharcter::GoToJumpOverBarrier() { Enter(PlayerState::jumpingObstacle); }
void EnemyCharcter::GoToAirJump() { Enter(PlayerState::jumpingInAir); }
void EnemyCharcter::GoToSwimmnigState() { Enter(PlayerState::swimming); }
void EnemyCharcter::GotoSkateBoard() { Enter(PlayerState::skateBoard); }
void EnemyCharcter::GoToGymnasticsState() { Enter(PlayerState::gymnastics); }

// The order matters: the old state is undone while playerState still names it, and only then is
// the new one put on and recorded.
void EnemyCharcter::Enter(PlayerState state) {
    LeaveCurrentState();
    const StateLook& look = StateLook::Of(state);
    look.Wear(playerRef.get(), animator.get(), true);
    if (look.opponentStick) Show(&PlayerRefrences::jumpStick, true);
    // Takes the runSpeed that LeaveCurrentState has just set as its input, so leaving and entering
    // both have a say in the result.
    runSpeed = look.SpeedOnEntering(runSpeed, normalRunningSpeed, skateSpeed);
    if (look.afloat) {
        SetCapsuleHeight(kSwimCapsuleHeight);
        if (swimmingParticles) swimmingParticles->Play();
    }
    look.DressBody(playerRef.get());
    playerState = state;
    RaceEvents::Emit("state", [&] { return RaceEvents::Fields{{"racer", RacerName()}, {"state", ToString(state)}}; });
}

// Undoes the look, capsule and speed of playerState but does not change playerState; the caller
// decides what follows.
void EnemyCharcter::LeaveCurrentState() {
    // How the run cycle starts when the race first switches the racer to running.
    if (playerState == PlayerState::idle && animator) animator->SetBool("run", true);
    const StateLook& look = StateLook::Of(playerState);
    look.Wear(playerRef.get(), animator.get(), false);
    if (look.afloat) {
        SetCapsuleHeight(kRunCapsuleHeight);
        if (swimmingParticles) swimmingParticles->Stop();
    }
    runSpeed = look.SpeedOnLeaving(runSpeed, startRunSpeed);
}

void EnemyCharcter::LossAnim() {
    if (!startCalled) return;
    isMoving = false;
    isPlaying = false;
    if (animator) animator->SetTrigger("lose");
    LeaveCurrentState();
    // Shown after leaving the state, so nothing the old look takes off can hide the running gear
    // again.
    Show(&PlayerRefrences::runningBasic, true);
}

// Ends in the same pose and gear as LossAnim; here the old state is undone before the lose trigger
// is set.
void EnemyCharcter::DisableStateGoRunning() {
    if (!startCalled) return;
    isMoving = false;
    isPlaying = false;
    LeaveCurrentState();
    if (animator) animator->SetTrigger("lose");
    Show(&PlayerRefrences::runningBasic, true);
}

// Finds the racer by address, so the third entry is "opponent2". With no race control, or a racer
// not in its list, the name has no number.
std::string EnemyCharcter::RacerName() const {
    if (LevelManager::instance) {
        const auto& racers = LevelManager::instance->enemyCharcter;
        for (size_t i = 0; i < racers.size(); ++i)
            if (racers[i].get() == this) return "opponent" + std::to_string(i);
    }
    return "opponent";
}

// Moves the capsule's centre, not its size: swimming lifts it from 0.51 to 0.62.
void EnemyCharcter::SetCapsuleHeight(float y) {
    if (!capsuleCollider) return;
    glm::vec3 centre = capsuleCollider->center();
    centre.y = y;
    capsuleCollider->SetCenter(centre);
}

// The member pointer picks which piece of the outfit to switch. A missing outfit or an unset piece
// is skipped.
void EnemyCharcter::Show(const Ref<GameObject> PlayerRefrences::*gear, bool shown) const {
    if (!playerRef) return;
    if (const Ref<GameObject>& object = playerRef.get()->*gear) object->SetActive(shown);
}

}  // namespace medley
