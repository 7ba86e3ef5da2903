/*
 * Drives the player's racer: steady running, state switches, jumps, and the ways a race can end.
 * Entering an area records the state it wants and starts a grace timer; SwitchState changes the
 * look and speed, then CheckCorrectState compares the two and rewards or slows the racer, while
 * Update penalises a player who waits too long. Jump zones start the Jump sequence only if the
 * racer is in the matching state. isMoving means running at this moment and isPlaying means still
 * in the race; forward steps need both, so a jump clears only the first and an ending clears both.
 */
#include "game/characters/PlayercharcterHolder.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManagerMain.h"
#include "game/characters/CameraFollow.h"
#include "game/characters/StateLook.h"
#include "game/core/AreaCollider.h"
#include "game/core/GameManager.h"
#include "game/core/GameTags.h"
#include "game/core/JumpArea_Collider.h"
#include "game/core/LevelManager.h"
#include "game/core/MyObjectPool.h"
#include "game/core/RaceEvents.h"
#include "game/effects/EmojiParticles_Manager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/UIManager.h"

namespace medley {

namespace {
constexpr glm::vec3 kTrackForward{0.0f, 0.0f, 1.0f};
// Vibration lengths in milliseconds. The first wrong switch in an area pulses for 150, twice as
// long as a late or repeated mistake.
constexpr int kLateWrongPulseMs = 75;
constexpr int kFirstWrongPulseMs = 150;
constexpr int kFinishPulseMs = 50;
constexpr int kTripPulseMs = 250;
// Seconds before the loss panel appears: a trip waits twice as long as a fall.
constexpr float kDeathLossPanelDelay = 1.0f;
constexpr float kTripLossPanelDelay = 2.0f;
constexpr float kWalkStepSeconds = 0.75f;
constexpr float kWinToPodiumSeconds = 1.0f;
// Pool ids of the scene's object pool.
constexpr int kBonusBurstPool = 0;
constexpr int kHeadBurstPool = 2;
constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
constexpr const char* kRacer = "player";
}  // namespace

// One row of jump settings, with times in seconds. The clip is a member pointer, so a single
// constant table can name a sound that each racer holds for itself.
struct PlayercharcterHolder::JumpMove {
    PlayerState state;
    const char* kind;  // as the event feed names it
    float firstWait;   // standing in the zone before take-off
    float power;       // arc height
    float duration;
    const char* trigger;
    std::shared_ptr<const AudioClip> PlayercharcterHolder::*clip;
    float waitAfterTakeOff;  // until the racer runs on
    // Only the hurdle jump carries the stick.
    bool usesStick;
};

// Returns a row of a static table, so the pointer stays valid across the waits of the Jump
// sequence. A state without a jump, such as running, gives null.
const PlayercharcterHolder::JumpMove* PlayercharcterHolder::JumpFor(PlayerState state) {
    static constexpr JumpMove kJumps[] = {
        {PlayerState::jumpingInAir, "air", 0.0f, 0.75f, 1.0f, "jumpair", &PlayercharcterHolder::airJumpClip, 1.01f,
         false},
        {PlayerState::jumpingObstacle, "obstacle", 0.0f, 0.85f, 2.0f, "jumpobstacle",
         &PlayercharcterHolder::obstacleJumpClip, 2.25f, true},
        {PlayerState::gymnastics, "gymnastics", 0.15f, 0.65f, 1.85f, "gymnastics",
         &PlayercharcterHolder::gymnasticsJumpClip, 1.85f, false},
    };
    for (const JumpMove& move : kJumps)
        if (move.state == state) return &move;
    return nullptr;
}

// The body and capsule are fetched first, so a missing outfit or animator costs only the looks and
// the racer can still run.
void PlayercharcterHolder::Start() {
    capsuleCollider = GetComponent<CapsuleCollider>();
    rg = GetComponent<Body>();
    if (!rg || !capsuleCollider)
        Log::Debug("PlayercharcterHolder on " + gameObject().name +
                   ": needs a Body and a CapsuleCollider on its object");
    if (!playerRef) {
        Log::Debug("PlayercharcterHolder on " + gameObject().name +
                   ": no outfit, the racer shows no gear or animation");
        return;
    }
    animator = playerRef->animator;
    if (!animator || !GameManager::instance) {
        Log::Debug("PlayercharcterHolder on " + gameObject().name +
                   ": no animation controller or game manager, the racer stays unanimated");
        return;
    }
    animator->SetControllerSet(GameManager::instance->GetRandomAnimatorController());
}

// Sets the state directly, with no change of gear, speed or judgement. It also overwrites idle, so
// the "run" flag in DisableCurrentState is raised only by a switch made while the state is still
// idle.
void PlayercharcterHolder::StartMoving(Transform& endLinePoint, GroundArea& startArea) {
    isMoving = true;
    isPlaying = true;
    playerState = PlayerState::runningNormal;
    totalDistance = glm::distance(transform().position(), endLinePoint.position());
    // With the start area already current, entering its volume does not start the grace timer in
    // EnterArea.
    groundArea = startArea;
    endPoint = endLinePoint.position();
    // The arrow's delayed hide is enabled here once the ambient behaviours exist.
}

void PlayercharcterHolder::StopMoving() {
    isMoving = false;
    isPlaying = false;
}

void PlayercharcterHolder::FixedUpdate() {
    if (!isMoving || !isPlaying || !rg) return;
    // The penalty picks another speed and leaves runSpeed untouched, so clearing slowDown brings
    // the state's own speed straight back.
    const float speed = slowDown ? slowDownspeed : runSpeed;
    rg->MovePosition(rg->position() + kTrackForward * speed * Time::fixedDeltaTime());
    // A finish at the start would divide by zero; such a race is over before it begins.
    const float progress =
        totalDistance > 0.0f ? 1.0f - glm::distance(transform().position(), endPoint) / totalDistance : 1.0f;
    UIManager::instance->UpdateProgressSlider(progress);
}

// Counts the grace time for changing state in a new area. It stands still during a jump, because
// isMoving is false then.
void PlayercharcterHolder::Update() {
    if (!isMoving || !isPlaying || !waitingChange) return;
    currentChangeTime += Time::deltaTime();
    // A racer already in the wanted state is not penalised however long it waits.
    if (currentChangeTime > timeTochange && groundArea && playerState != groundArea->playerState) {
        LevelManager::instance->OnBadAction();
        // Makes the late penalty fire once per area, and means a correct switch after it no longer
        // counts as a good action.
        waitingChange = false;
        slowDown = true;
        CameraFollow::instance->StartShaking();
        Platform::vibration().Vibrate(kLateWrongPulseMs);
    }
}

// Tags are tested in turn and the first match wins, so one entry has one effect.
void PlayercharcterHolder::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(GameTags::areaTag)) {
        OnAreaTrigger(other);
    } else if (other.CompareTag(GameTags::jumpAreaTag)) {
        OnJumpAreaTrigger(other);
    } else if (other.CompareTag(GameTags::deathTag)) {
        OnDeathTrigger();
    } else if (other.CompareTag(GameTags::endlineTag)) {
        EndLineReached();
    } else if (other.CompareTag(GameTags::jumpObstacleTag)) {
        // In the air over the barrier (a jump clears isMoving) the racer is not stopped by it.
        if (isMoving) JumpLoss();
    }
}

void PlayercharcterHolder::OnAreaTrigger(Collider& trigger) {
    GameObject& object = trigger.gameObject();
    // Only the first two areas after the start point the hint hand, each once.
    if (showHint && firstInputdone <= 1 && lastHintObject.get() != &object) {
        firstInputdone += 1;
        // Remembering the volume keeps a repeated entry into it from using up the second hint.
        lastHintObject = object;
        LevelManager::instance->tutorialManager->AcrivateWaitCorrectInput();
        LevelManager::instance->ActivateSelectedButton(firstInputdone);
    }
    const auto* marker = object.GetComponent<AreaCollider>();
    if (!marker || !marker->area) {
        Log::Debug("PlayercharcterHolder: area volume " + object.name + " names no area, ignored");
        return;
    }
    GroundArea& area = *marker->area;
    RaceEvents::Emit("area", [&] {
        return RaceEvents::Fields{
            {"racer", kRacer},
            {"state", ToString(area.playerState)},
            {"index", LevelManager::instance ? LevelManager::instance->AreaIndex(area) : -1}};
    });
    // Records the wanted state without changing the racer's own; that is left to SwitchState.
    EnterArea(area);
    // Whatever the state: the stick stays out until an obstacle jump puts it away.
    if (area.playerState == PlayerState::jumpingObstacle) {
        if (animator) animator->SetTrigger("preJump");
        if (playerRef) Show(playerRef->jumpStick, true);
    }
}

// Checks the zone, the racer's state and the landing point in turn, and starts the jump only if
// all fit.
void PlayercharcterHolder::OnJumpAreaTrigger(Collider& trigger) {
    const auto* zone = trigger.gameObject().GetComponent<JumpArea_Collider>();
    if (!zone) {
        Log::Debug("PlayercharcterHolder: jump zone " + trigger.gameObject().name + " has no JumpArea_Collider, ignored");
        return;
    }
    // Only the zone's own state jumps; in any other the racer runs through.
    if (zone->playerState != playerState) return;
    const JumpMove* move = JumpFor(playerState);
    if (!move) return;
    if (!zone->endJumpPoint) {
        Log::Debug("PlayercharcterHolder: jump zone " + trigger.gameObject().name + " has no endJumpPoint, no jump");
        return;
    }
    // Only the landing point's z is passed on, so its x and height have no effect.
    StartSequence(Jump(move, zone->endJumpPoint->transform().position().z));
}

// Hands the racer from forward steps to a tween and back again. The sequence pauses at each wait,
// so other events can run in between.
Sequence PlayercharcterHolder::Jump(const JumpMove* move, float endZ) {
    // Already in the air, or the race is over.
    if (!isMoving) co_return;
    Stop(runSmokeParticles);
    // Cleared before the first wait, so that from here on FixedUpdate stands still, a second zone
    // is ignored and a barrier does not trip the racer.
    isMoving = false;
    if (move->usesStick && playerRef) Show(playerRef->jumpStick, true);
    if (move->firstWait > 0.0f) co_await Wait(move->firstWait);

    // Along the track only: the racer lands at the height it took off.
    const glm::vec3 from = transform().position();
    // One arc to endZ. The hurdle jump rises by 0.85 and takes 2 seconds.
    Tweens::Jump(transform(), {from.x, from.y, endZ}, move->power, 1, move->duration);
    if (animator) animator->SetTrigger(move->trigger);
    AudioManagerMain::instance->PlaySingle(this->*(move->clip));
    RaceEvents::Emit("jump", [&] { return RaceEvents::Fields{{"racer", kRacer}, {"kind", move->kind}}; });
    // Longer than or equal to the tween, so the arc is over before running resumes: 1.01 against
    // 1.0 for air, 2.25 against 2.0 for the obstacle.
    co_await Wait(move->waitAfterTakeOff);

    // Whatever happened meanwhile (a switch, the end of the race), the racer lands running.
    PlayLoop(runClip);
    // Only isMoving returns. If the race ended in mid-air, isPlaying is still false and
    // FixedUpdate does not move the racer.
    isMoving = true;
    if (move->usesStick && playerRef) Show(playerRef->jumpStick, false);
    Play(runSmokeParticles);
    RaceEvents::Emit("land", [&] { return RaceEvents::Fields{{"racer", kRacer}}; });
}

void PlayercharcterHolder::OnDeathTrigger() {
    // Both flags go down before the race control is told, because LevelLossed checks isPlaying to
    // decide whether to play the lose pose.
    isMoving = false;
    isPlaying = false;
    UIManager::instance->NoteLossCause(UIManager::LossCause::fall);
    UIManager::instance->DisableInGamePanel();
    // The race control calls back LevelLossed, which by now only stops the loop: no "lose" pose.
    LevelManager::instance->LevelLossed(false);
    LevelManager::instance->WaitToShowLoss(kDeathLossPanelDelay);
    if (loopAudioSource) {
        loopAudioSource->Stop();
        loopAudioSource->volume = 0.0f;
    }
    Stop(chargeParticles);
    Show(playerArrow, false);
}

void PlayercharcterHolder::EndLineReached() {
    // Ignores a second touch of the line, and a finish after a fall or a trip.
    if (!isPlaying) return;
    isMoving = false;
    isPlaying = false;
    RaceEvents::Emit("finish", [&] { return RaceEvents::Fields{{"racer", kRacer}}; });
    LevelManager::instance->LevelCompleted();
    // The walk is on foot whatever the racer wore; its state stays as it was.
    DisableCurrentState();
    if (playerRef) {
        Show(playerRef->runningBasic, true);
        playerRef->ChangeToRunMaterial();
    }
    UIManager::instance->DisableInGamePanel();
    Platform::vibration().Vibrate(kFinishPulseMs);
    if (loopAudioSource) {
        loopAudioSource->Stop();
        // Jump and SwitchState can start a loop again but do not touch the volume, so it stays
        // silent.
        loopAudioSource->volume = 0.0f;
    }
    StartSequence(WalkBonusPoints(LevelManager::instance->GetWalkablePoints()));
    Show(playerArrow, false);
}

// Walks the racer over the bonus points, then hands over to the result area. The points are taken
// by value, so the sequence owns them across its waits. Four points take 4 x 0.75 = 3 seconds,
// plus 1 second for the win pose; an empty list goes straight to the pose.
Sequence PlayercharcterHolder::WalkBonusPoints(std::vector<glm::vec3> points) {
    if (animator) animator->SetTrigger("runhi5");
    MyObjectPool::instance->SpawnParticleFromPool(kHeadBurstPool, transform().position() + kWorldUp);
    for (const glm::vec3& point : points) {
        // The wait below equals the tween's time, so one leg ends as the next begins, and linear
        // easing avoids slowing down at every point.
        Tweens::Move(transform(), point, kWalkStepSeconds).SetEase(Ease::Linear);
        co_await Wait(kWalkStepSeconds);
        MyObjectPool::instance->SpawnParticleFromPool(kBonusBurstPool, transform().position());
        Platform::vibration().Vibrate(kFinishPulseMs);
    }
    Stop(chargeParticles);
    MyObjectPool::instance->SpawnParticleFromPool(kBonusBurstPool, transform().position());
    if (animator) animator->SetTrigger("win");
    co_await Wait(kWinToPodiumSeconds);
    LevelManager::instance->GotoEndResultArea();
}

// Ends the player's run at a barrier. Both flags are cleared, so the racer stays where it tripped.
void PlayercharcterHolder::JumpLoss() {
    isMoving = false;
    isPlaying = false;
    // Only a swimmer is undone, which resets the raised capsule and the swimming particles; in
    // other states the racer stumbles in the gear it has on.
    if (playerState == PlayerState::swimming) DisableCurrentState();
    if (animator) animator->SetTrigger("stumble");
    Platform::vibration().Vibrate(kTripPulseMs);
    // The race itself goes on: the first opponent over the line ends it as lost.
    UIManager::instance->NoteLossCause(UIManager::LossCause::trip);
    UIManager::instance->DisableInGamePanel();
    LevelManager::instance->WaitToShowLoss(kTripLossPanelDelay);
    EmojiParticles_Manager::instance->PlayRandomBadParticles();
    if (loopAudioSource) loopAudioSource->Stop();
    Stop(chargeParticles);
    Show(playerArrow, false);
}

// A new area restarts the grace timer, while entering the current one again lets it run on.
void PlayercharcterHolder::EnterArea(GroundArea& area) {
    if (groundArea.get() != &area) {
        groundArea = area;
        waitingChange = true;
        currentChangeTime = 0.0f;
    }
    areaEntered = area.playerState;
    // A slowed racer that reaches an area wanting its present state recovers without a switch, but
    // earns no good action for it here.
    if (slowDown && area.playerState == playerState) {
        slowDown = false;
        CameraFollow::instance->StopShaking();
    }
}

// Judges a switch just made, so playerState must already hold the new state. waitingChange marks
// an area not yet judged. Say the area wants swimming: skateBoard first slows the racer with a 150
// ms pulse, a second wrong choice pulses for 75, and swimming then restores speed without a
// reward.
void PlayercharcterHolder::CheckCorrectState() {
    const bool match = playerState == areaEntered;
    if (match) {
        slowDown = false;
        CameraFollow::instance->StopShaking();
        // The reward is given once, and only if neither a wrong switch nor the timer has settled
        // this area before.
        if (waitingChange) {
            LevelManager::instance->OnGoodAction();
            waitingChange = false;
        }
        return;
    }
    slowDown = true;
    if (waitingChange) {
        CameraFollow::instance->StartShaking();
        Platform::vibration().Vibrate(kFirstWrongPulseMs);
        LevelManager::instance->OnBadAction();
        // Also stops Update from adding a late penalty for the same area.
        waitingChange = false;
    } else {
        LevelManager::instance->OnBadAction();
        CameraFollow::instance->StartShaking();
        Platform::vibration().Vibrate(kLateWrongPulseMs);
    }
}

// Thin entry points that differ only in the state they pass; looks, speed and judgement are
// handled in SwitchState.
void PlayercharcterHolder::GotoNormalRunning() { SwitchState(PlayerState::runningNormal); }
void PlayercharcterHolder::GoToJumpOverBarrier() { SwitchState(PlayerState::jumpingObstacle); }
void PlayercharcterHolder::GoToAirJump() { SwitchState(PlayerState::jumpingInAir); }
void PlayercharcterHolder::GoToSwimmnigState() { SwitchState(PlayerState::swimming); }
void PlayercharcterHolder::GotoSkateBoard() { SwitchState(PlayerState::skateBoard); }
void PlayercharcterHolder::GoToGymnasticsState() { SwitchState(PlayerState::gymnastics); }

// Takes off the old state, puts on the new one, then has the choice judged. Choosing the present
// state again runs the full change and is judged too.
void PlayercharcterHolder::SwitchState(PlayerState state) {
    // Has to run first, since it reads playerState to know what to undo.
    DisableCurrentState();
    const StateLook& look = StateLook::Of(state);
    look.Wear(playerRef.get(), animator.get(), true);
    // The old loop was stopped on leaving, so a state with no loop of its own stays silent.
    if (const auto* clip = LoopClip(look)) PlayLoop(*clip);
    // Works on the runSpeed that leaving the old state has just set.
    runSpeed = look.SpeedOnEntering(runSpeed, normalRunningSpeed, skateSpeed);
    if (look.afloat) {
        // Afloat, the racer sits higher in the water volume.
        SetCapsuleHeight(kSwimCapsuleHeight);
        Play(swimmingParticles);
    }
    // Set before the event and the judgement, which both read it.
    playerState = state;
    RaceEvents::Emit("state", [&] {
        return RaceEvents::Fields{{"racer", kRacer}, {"state", ToString(playerState)}};
    });
    CheckCorrectState();
    if (look.runSmoke) Play(runSmokeParticles);
    look.DressBody(playerRef.get());
}

// Undoes the effects of playerState without changing it. Besides SwitchState, the finish and a
// trip while swimming use it, so the field still names the old state after those.
void PlayercharcterHolder::DisableCurrentState() {
    // How the run cycle starts when the race control first switches the racer to running.
    if (playerState == PlayerState::idle && animator) animator->SetBool("run", true);
    const StateLook& look = StateLook::Of(playerState);
    look.Wear(playerRef.get(), animator.get(), false);
    if (look.runSmoke) Stop(runSmokeParticles);
    if (look.afloat) {
        Stop(swimmingParticles);
        SetCapsuleHeight(kRunCapsuleHeight);
    }
    if (look.loop != StateLook::Loop::none && loopAudioSource) loopAudioSource->Stop();
    runSpeed = look.SpeedOnLeaving(runSpeed, startRunSpeed);
    // Plays on each call, so the finish shows the transition effect as well.
    Play(transitionEfects);
}

// Returns the address of the clip member, so null means the state has no loop, which differs from
// a clip that was left unset.
const std::shared_ptr<const AudioClip>* PlayercharcterHolder::LoopClip(const StateLook& look) const {
    switch (look.loop) {
        case StateLook::Loop::run: return &runClip;
        case StateLook::Loop::skate: return &skateClip;
        case StateLook::Loop::swim: return &swimClip;
        case StateLook::Loop::none: break;
    }
    return nullptr;
}

// The loop is stopped before the check, so it also falls silent for a racer that already fell,
// tripped or finished. The pose and the rest are for one still in the race.
void PlayercharcterHolder::LevelLossed() {
    if (loopAudioSource) loopAudioSource->Stop();
    if (!isPlaying) return;
    isMoving = false;
    isPlaying = false;
    if (animator) animator->SetTrigger("lose");
    if (loopAudioSource) loopAudioSource->volume = 0.0f;
    Show(playerArrow, false);
    Stop(chargeParticles);
}

void PlayercharcterHolder::PlayChargePArticles() { Play(chargeParticles); }

void PlayercharcterHolder::StopChargeParticles() { Stop(chargeParticles); }

// The endings that set the volume to 0 do not restore it, so it has to be raised here before a
// loop can be heard again.
void PlayercharcterHolder::SetAudiosourcevolume(float value) {
    if (loopAudioSource) loopAudioSource->volume = value;
}

// The clip is set before Play so that the new loop starts, not the previous one. A racer without a
// source runs silently.
void PlayercharcterHolder::PlayLoop(const std::shared_ptr<const AudioClip>& clip) {
    if (!loopAudioSource) return;
    loopAudioSource->clip = clip;
    loopAudioSource->Play();
}

// Shifts only the y of the capsule's centre; its size, x and z stay as they were.
void PlayercharcterHolder::SetCapsuleHeight(float y) {
    if (!capsuleCollider) return;
    glm::vec3 centre = capsuleCollider->center();
    centre.y = y;
    capsuleCollider->SetCenter(centre);
}

// This helper and the two below skip an unset reference, so gear and effects are optional in the
// scene.
void PlayercharcterHolder::Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void PlayercharcterHolder::Play(const Ref<ParticleEffect>& effect) {
    if (effect) effect->Play();
}

void PlayercharcterHolder::Stop(const Ref<ParticleEffect>& effect) {
    if (effect) effect->Stop();
}

}  // namespace medley
