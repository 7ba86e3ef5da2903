/*
 * Moves a racer down the track and turns what it touches into game events. Each physics step
 * pushes the body forward and reports progress, while trigger contacts are routed by tag to a
 * handler or subclass hook. A jump runs as a sequence over several frames and shares isMoving with
 * the physics step, so only one of them drives the position at a time. Subclasses change state by
 * calling TakeOffState, then storing the new playerState, and PutOnState for the new state;
 * neither call writes playerState itself.
 */
#include "game/characters/RacerBody.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/AreaCollider.h"
#include "game/core/GameManager.h"
#include "game/core/GameTags.h"
#include "game/core/GroundArea.h"
#include "game/core/JumpArea_Collider.h"
#include "game/core/LevelManager.h"
#include "game/core/RaceEvents.h"

namespace medley {

namespace {
// Jump relies on the same axis, since it takes only z from the landing point; a track along
// another axis needs both changed.
constexpr glm::vec3 kTrackForward{0.0f, 0.0f, 1.0f};
}  // namespace

void RacerBody::Start() {
    rg = GetComponent<Body>();
    capsuleCollider = GetComponent<CapsuleCollider>();
    // A missing part is only logged; FixedUpdate and SetCapsuleHeight test their pointer again and
    // do nothing without it.
    if (!rg || !capsuleCollider)
        Log::Debug(std::string(className_) + " on " + gameObject().name +
                   ": needs a Body and a CapsuleCollider on its object");
    if (playerRef) animator = playerRef->animator;
    if (animator && GameManager::instance)
        animator->SetControllerSet(GameManager::instance->GetRandomAnimatorController());
    else
        Log::Debug(std::string(className_) + " on " + gameObject().name +
                   ": no outfit, animation controller or game manager, the racer stays unanimated");
}

void RacerBody::AimAt(const Transform& endLinePoint) {
    endPoint = endLinePoint.position();
    totalDistance = glm::distance(transform().position(), endPoint);
}

// Clearing both flags matters in mid-jump: Jump sets isMoving again on landing, and isPlaying then
// still holds the racer in place.
void RacerBody::StopMoving() {
    isMoving = false;
    isPlaying = false;
}

void RacerBody::FixedUpdate() {
    if (!isMoving || !isPlaying || !rg) return;
    rg->MovePosition(rg->position() + kTrackForward * ForwardSpeed() * Time::fixedDeltaTime());
    // A finish at the start would divide by zero; such a race is over before it begins.
    const float progress =
        totalDistance > 0.0f ? 1.0f - glm::distance(transform().position(), endPoint) / totalDistance : 1.0f;
    // With totalDistance 100 and 25 left to go, progress is 1 - 25/100 = 0.75. Nothing is reported
    // during a jump, because isMoving is false then.
    ReportProgress(progress);
}

void RacerBody::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(GameTags::areaTag)) {
        OnAreaVolume(other);
    } else if (other.CompareTag(GameTags::jumpAreaTag)) {
        OnJumpVolume(other);
    } else if (other.CompareTag(GameTags::deathTag)) {
        OnDeathVolume();
    } else if (other.CompareTag(GameTags::endlineTag)) {
        OnEndLine();
    } else if (other.CompareTag(GameTags::jumpObstacleTag)) {
        OnBarrier();
    }
}

void RacerBody::OnAreaVolume(Collider& trigger) {
    GameObject& object = trigger.gameObject();
    // Runs ahead of the marker check, so the hook also sees volumes that name no area.
    BeforeAreaEntry(object);
    const auto* marker = object.GetComponent<AreaCollider>();
    if (!marker || !marker->area) {
        Log::Debug(std::string(className_) + ": area volume " + object.name + " names no area, ignored");
        return;
    }
    GroundArea& area = *marker->area;
    RaceEvents::Emit("area", [&] {
        return RaceEvents::Fields{
            {"racer", RacerName()},
            {"state", ToString(area.playerState)},
            {"index", LevelManager::instance ? LevelManager::instance->AreaIndex(area) : -1}};
    });
    OnAreaEntered(area);
}

void RacerBody::OnJumpVolume(Collider& trigger) {
    const auto* zone = trigger.gameObject().GetComponent<JumpArea_Collider>();
    if (!zone) {
        Log::Debug(std::string(className_) + ": jump zone " + trigger.gameObject().name +
                   " has no JumpArea_Collider, ignored");
        return;
    }
    const JumpMove* move = JumpAt(*zone);
    // Null is a normal answer here, so it passes without a log entry and before the landing point
    // is checked.
    if (!move) return;
    if (!zone->endJumpPoint) {
        Log::Debug(std::string(className_) + ": jump zone " + trigger.gameObject().name +
                   " has no landing point, no jump");
        return;
    }
    StartSequence(Jump(*move, zone->endJumpPoint->transform().position().z));
}

// The sequence keeps move by reference across its waits, so the object JumpAt points to must
// outlive the jump.
Sequence RacerBody::Jump(const JumpMove& move, float endZ) {
    // Already in the air, or stopped.
    if (!isMoving) co_return;
    // Cleared before the first wait, so a second jump zone touched meanwhile ends at the check
    // above, and FixedUpdate stops pushing against the tween.
    isMoving = false;
    OnTakeOff(move);
    const JumpMove::Timing& timing = move.For(kind_);
    if (timing.firstWait > 0.0f) co_await Wait(timing.firstWait);

    // Along the track only: the racer lands at the height it took off.
    const glm::vec3 from = transform().position();
    Tweens::Jump(transform(), {from.x, from.y, endZ}, timing.power, 1, timing.duration);
    if (animator) animator->SetTrigger(move.trigger);
    OnLeftGround(move);
    RaceEvents::Emit("jump", [&] { return RaceEvents::Fields{{"racer", RacerName()}, {"kind", move.kind}}; });
    // This wait, not the tween's duration, decides when running resumes, so the two timings have
    // to be tuned together.
    co_await Wait(timing.waitAfterTakeOff);

    // The stick goes away with the landing, not with the state.
    if (move.usesStick) ShowGear(&PlayerRefrences::jumpStick, false);
    // Set before OnLanded, so a hook that stops the racer there is not overruled.
    isMoving = true;
    OnLanded();
    RaceEvents::Emit("land", [&] { return RaceEvents::Fields{{"racer", RacerName()}}; });
}

const StateLook& RacerBody::PutOnState(PlayerState state) {
    const StateLook& look = StateLook::Of(state);
    look.Wear(playerRef.get(), animator.get(), true);
    runSpeed = look.SpeedOnEntering(runSpeed, normalRunningSpeed, skateSpeed);
    if (look.afloat) {
        // Afloat, the racer sits higher in the water volume.
        SetCapsuleHeight(kSwimCapsuleHeight);
        Play(swimmingParticles);
    }
    return look;
}

// Must run while playerState still holds the state being left, because the row to undo is looked
// up from it.
const StateLook& RacerBody::TakeOffState() {
    // How the run cycle starts when the race first switches the racer to running.
    if (playerState == PlayerState::idle && animator) animator->SetBool("run", true);
    const StateLook& look = StateLook::Of(playerState);
    look.Wear(playerRef.get(), animator.get(), false);
    if (look.afloat) {
        SetCapsuleHeight(runCapsuleHeight_);
        Stop(swimmingParticles);
    }
    runSpeed = look.SpeedOnLeaving(runSpeed, startRunSpeed);
    return look;
}

void RacerBody::SetCapsuleHeight(float y) {
    if (!capsuleCollider) return;
    // Start from the present centre so that x and z keep their values.
    glm::vec3 centre = capsuleCollider->center();
    centre.y = y;
    capsuleCollider->SetCenter(centre);
}

// The gear is a pointer to member, so one function serves any slot of the outfit, as Jump does
// with jumpStick.
void RacerBody::ShowGear(StateLook::Gear gear, bool shown) const {
    if (playerRef) Show(playerRef.get()->*gear, shown);
}

// An unset reference is skipped, so callers can pass optional scene objects unchecked; Play and
// Stop follow the same rule.
void RacerBody::Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void RacerBody::Play(const Ref<ParticleEffect>& effect) {
    if (effect) effect->Play();
}

void RacerBody::Stop(const Ref<ParticleEffect>& effect) {
    if (effect) effect->Stop();
}

}  // namespace medley
