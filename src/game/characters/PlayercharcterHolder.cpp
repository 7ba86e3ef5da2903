/*
 * Runs the player's side of a race on top of RacerBody's hooks and turns it into sound, vibration,
 * camera shake and calls to the race control. Entering an area opens a grace window, which is
 * settled either by the player's next state switch in CheckCorrectState or by Update when time
 * runs out; waitingChange is the flag they share, so one area's window is settled only once. A
 * wrong state sets slowDown, which ForwardSpeed reads. Falling, tripping, losing and finishing
 * each clear isMoving and isPlaying, and the later handlers test those flags.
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
#include "game/core/JumpArea_Collider.h"
#include "game/core/LevelManager.h"
#include "game/core/MyObjectPool.h"
#include "game/core/RaceEvents.h"
#include "game/effects/EmojiParticles_Manager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/UIManager.h"

namespace medley {

namespace {
// The longer wrong-state pulse marks a wrong switch made while the area's window is still open;
// the shorter one marks the window running out or a further wrong switch after it closed.
constexpr int kLateWrongPulseMs = 75;
constexpr int kFirstWrongPulseMs = 150;
constexpr int kFinishPulseMs = 50;
constexpr int kTripPulseMs = 250;
constexpr float kDeathLossPanelDelay = 1.0f;
constexpr float kTripLossPanelDelay = 2.0f;
constexpr float kWalkStepSeconds = 0.75f;
constexpr float kWinToPodiumSeconds = 1.0f;
// Pool ids of the scene's object pool.
constexpr int kBonusBurstPool = 0;
constexpr int kHeadBurstPool = 2;
constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
}  // namespace

// Sets the running state directly instead of through SwitchState, so the start itself is not
// judged and emits no state event. Storing the start area keeps EnterArea from treating a later
// trigger of that same area as new and opening a grace window for it.
void PlayercharcterHolder::StartMoving(Transform& endLinePoint, GroundArea& startArea) {
    isMoving = true;
    isPlaying = true;
    playerState = PlayerState::runningNormal;
    AimAt(endLinePoint);
    groundArea = startArea;
    // The arrow's delayed hide is enabled here once the ambient behaviours exist.
}

void PlayercharcterHolder::ReportProgress(float progress) { UIManager::instance->UpdateProgressSlider(progress); }

void PlayercharcterHolder::Update() {
    if (!isMoving || !isPlaying || !waitingChange) return;
    currentChangeTime += Time::deltaTime();
    // With the default 0.5 seconds, a racer still in the wrong state after that time is penalised
    // once, because waitingChange is then cleared. If the state already matches, the window stays
    // open, and the next switch settles it. The timer stands still while isMoving is false, as
    // during a jump.
    if (currentChangeTime > timeTochange && groundArea && playerState != groundArea->playerState) {
        LevelManager::instance->OnBadAction();
        waitingChange = false;
        slowDown = true;
        CameraFollow::instance->StartShaking();
        Platform::vibration().Vibrate(kLateWrongPulseMs);
    }
}

void PlayercharcterHolder::BeforeAreaEntry(GameObject& object) {
    // Only the first two areas after the start point the hint hand, each once.
    if (showHint && firstInputdone <= 1 && lastHintObject.get() != &object) {
        // Counted up before it is passed on, so the two hints select buttons 1 and 2.
        firstInputdone += 1;
        lastHintObject = object;
        LevelManager::instance->tutorialManager->AcrivateWaitCorrectInput();
        LevelManager::instance->ActivateSelectedButton(firstInputdone);
    }
}

void PlayercharcterHolder::OnAreaEntered(GroundArea& area) {
    EnterArea(area);
    // Whatever the state: the stick stays out until an obstacle jump puts it away.
    if (area.playerState == PlayerState::jumpingObstacle) {
        if (animator) animator->SetTrigger("preJump");
        ShowGear(&PlayerRefrences::jumpStick, true);
    }
}

const JumpMove* PlayercharcterHolder::JumpAt(const JumpArea_Collider& zone) const {
    // Two conditions must hold: the racer wears the state the zone asks for, and that state has a
    // jump row. A matching skateBoard zone therefore still gives null.
    return zone.playerState == playerState ? JumpMove::ForState(playerState) : nullptr;
}

void PlayercharcterHolder::OnTakeOff(const JumpMove& move) {
    // OnLanded starts the smoke again.
    Stop(runSmokeParticles);
    if (move.usesStick) ShowGear(&PlayerRefrences::jumpStick, true);
}

void PlayercharcterHolder::OnLeftGround(const JumpMove& move) {
    const std::shared_ptr<const AudioClip>* clip = &airJumpClip;
    if (move.type == JumpType::obstacle) clip = &obstacleJumpClip;
    else if (move.type == JumpType::gymnastics) clip = &gymnasticsJumpClip;
    AudioManagerMain::instance->PlaySingle(*clip);
}

void PlayercharcterHolder::OnLanded() {
    // Whatever happened meanwhile (a switch, the end of the race), the racer lands running.
    PlayLoop(runClip);
    Play(runSmokeParticles);
}

void PlayercharcterHolder::OnBarrier() {
    // In the air over the barrier (a jump clears isMoving) the racer is not stopped by it.
    if (isMoving) JumpLoss();
}

void PlayercharcterHolder::OnDeathVolume() {
    // Both flags must fall before LevelLossed is called below, as its callback tests isPlaying.
    // From here on Update and EndLineReached ignore the racer as well.
    isMoving = false;
    isPlaying = false;
    UIManager::instance->NoteLossCause(UIManager::LossCause::fall);
    UIManager::instance->DisableInGamePanel();
    // The race control calls back LevelLossed, which by now only stops the loop: no "lose" pose.
    LevelManager::instance->LevelLossed(false);
    LevelManager::instance->WaitToShowLoss(kDeathLossPanelDelay);
    if (loopAudioSource) {
        loopAudioSource->Stop();
        // Stopping alone is not enough: a jump still in progress can restart the loop from
        // OnLanded, and zero volume keeps that silent.
        loopAudioSource->volume = 0.0f;
    }
    Stop(chargeParticles);
    Show(playerArrow, false);
}

void PlayercharcterHolder::EndLineReached() {
    // A second trigger of the line, or a racer that has already tripped or fallen, must not
    // complete the level.
    if (!isPlaying) return;
    isMoving = false;
    isPlaying = false;
    RaceEvents::Emit("finish", [&] { return RaceEvents::Fields{{"racer", RacerName()}}; });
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
        loopAudioSource->volume = 0.0f;
    }
    StartSequence(WalkBonusPoints(LevelManager::instance->GetWalkablePoints()));
    Show(playerArrow, false);
}

// The points are taken by value because the coroutine goes on after its caller returns; a
// reference to the caller's temporary list would dangle at the first wait. Four points take 4 x
// 0.75 = 3 seconds, and the podium follows 1 second later. An empty list goes straight to the win
// pose.
Sequence PlayercharcterHolder::WalkBonusPoints(std::vector<glm::vec3> points) {
    if (animator) animator->SetTrigger("runhi5");
    MyObjectPool::instance->SpawnParticleFromPool(kHeadBurstPool, transform().position() + kWorldUp);
    for (const glm::vec3& point : points) {
        // The tween and the wait share one length, so the burst appears as the racer reaches the
        // point; linear easing keeps the pace even from point to point.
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

void PlayercharcterHolder::JumpLoss() {
    isMoving = false;
    isPlaying = false;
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

void PlayercharcterHolder::EnterArea(GroundArea& area) {
    // Only a change of area restarts the grace window. Another trigger of the same area must not
    // reset the timer, or the penalty could be put off again and again.
    if (groundArea.get() != &area) {
        groundArea = area;
        waitingChange = true;
        currentChangeTime = 0.0f;
    }
    areaEntered = area.playerState;
    // The racer may already wear what the new area wants: one skating wrongly through a running
    // area regains full speed on reaching a skate area, with no switch. OnGoodAction is not called
    // here; it takes a switch.
    if (slowDown && area.playerState == playerState) {
        slowDown = false;
        CameraFollow::instance->StopShaking();
    }
}

// Judges the switch just made, so playerState must already hold the new state. A right switch ends
// the slow-down every time but earns OnGoodAction only while the window is open, so switching back
// and forth in one area is rewarded once. Every wrong switch counts as a bad action, and only the
// pulse length depends on the window.
void PlayercharcterHolder::CheckCorrectState() {
    const bool match = playerState == areaEntered;
    if (match) {
        slowDown = false;
        CameraFollow::instance->StopShaking();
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
        waitingChange = false;
    } else {
        LevelManager::instance->OnBadAction();
        CameraFollow::instance->StartShaking();
        Platform::vibration().Vibrate(kLateWrongPulseMs);
    }
}

void PlayercharcterHolder::GotoNormalRunning() { SwitchState(PlayerState::runningNormal); }
void PlayercharcterHolder::GoToJumpOverBarrier() { SwitchState(PlayerState::jumpingObstacle); }
void PlayercharcterHolder::GoToAirJump() { SwitchState(PlayerState::jumpingInAir); }
void PlayercharcterHolder::GoToSwimmnigState() { SwitchState(PlayerState::swimming); }
void PlayercharcterHolder::GotoSkateBoard() { SwitchState(PlayerState::skateBoard); }
void PlayercharcterHolder::GoToGymnasticsState() { SwitchState(PlayerState::gymnastics); }

void PlayercharcterHolder::SwitchState(PlayerState state) {
    // The old state goes first because taking it off stops the loop source, which would otherwise
    // silence the new state's loop. playerState is then set before the event and
    // CheckCorrectState, which both read it. Choosing the current state again is not filtered out
    // and is judged like any other switch.
    DisableCurrentState();
    const StateLook& look = PutOnState(state);
    if (const auto* clip = LoopClip(look)) PlayLoop(*clip);
    playerState = state;
    RaceEvents::Emit("state", [&] {
        return RaceEvents::Fields{{"racer", RacerName()}, {"state", ToString(playerState)}};
    });
    CheckCorrectState();
    if (look.runSmoke) Play(runSmokeParticles);
    look.DressBody(playerRef.get());
}

void PlayercharcterHolder::DisableCurrentState() {
    const StateLook& look = TakeOffState();
    if (look.runSmoke) Stop(runSmokeParticles);
    if (look.loop != StateLook::Loop::none && loopAudioSource) loopAudioSource->Stop();
    Play(transitionEfects);
}

// Returns the address of one of this racer's own clip members, so it stays valid as long as the
// racer and nothing is copied.
const std::shared_ptr<const AudioClip>* PlayercharcterHolder::LoopClip(const StateLook& look) const {
    switch (look.loop) {
        case StateLook::Loop::run: return &runClip;
        case StateLook::Loop::skate: return &skateClip;
        case StateLook::Loop::swim: return &swimClip;
        case StateLook::Loop::none: break;
    }
    return nullptr;
}

void PlayercharcterHolder::LevelLossed() {
    // Stopped ahead of the isPlaying test, so the loop also ends for a racer that has already
    // fallen or tripped; the "lose" pose is kept for one still racing.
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

void PlayercharcterHolder::SetAudiosourcevolume(float value) {
    if (loopAudioSource) loopAudioSource->volume = value;
}

void PlayercharcterHolder::PlayLoop(const std::shared_ptr<const AudioClip>& clip) {
    if (!loopAudioSource) return;
    loopAudioSource->clip = clip;
    loopAudioSource->Play();
}

}  // namespace medley
