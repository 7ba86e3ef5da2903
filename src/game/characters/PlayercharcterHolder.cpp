#include "game/characters/PlayercharcterHolder.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "game/characters/CameraFollow.h"
#include "game/core/AreaCollider.h"
#include "game/core/GameManager.h"
#include "game/core/GameTags.h"
#include "game/core/LevelManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/UIManager.h"

namespace medley {

namespace {
constexpr glm::vec3 kTrackForward{0.0f, 0.0f, 1.0f};
constexpr int kLateWrongPulseMs = 75;
constexpr int kFirstWrongPulseMs = 150;
}  // namespace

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

void PlayercharcterHolder::StartMoving(Transform& endLinePoint, GroundArea& startArea) {
    isMoving = true;
    isPlaying = true;
    playerState = PlayerState::runningNormal;
    totalDistance = glm::distance(transform().position(), endLinePoint.position());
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
    const float speed = slowDown ? slowDownspeed : runSpeed;
    rg->MovePosition(rg->position() + kTrackForward * speed * Time::fixedDeltaTime());
    // A finish at the start would divide by zero; such a race is over before it begins.
    const float progress =
        totalDistance > 0.0f ? 1.0f - glm::distance(transform().position(), endPoint) / totalDistance : 1.0f;
    UIManager::instance->UpdateProgressSlider(progress);
}

void PlayercharcterHolder::Update() {
    if (!isMoving || !isPlaying || !waitingChange) return;
    currentChangeTime += Time::deltaTime();
    if (currentChangeTime > timeTochange && groundArea && playerState != groundArea->playerState) {
        LevelManager::instance->OnBadAction();
        waitingChange = false;
        slowDown = true;
        CameraFollow::instance->StartShaking();
        Platform::vibration().Vibrate(kLateWrongPulseMs);
    }
}

void PlayercharcterHolder::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(GameTags::areaTag)) {
        OnAreaTrigger(other);
        return;
    }
    // Jump zones, the finish line, death volumes and barriers are handled with the jumps.
}

void PlayercharcterHolder::OnAreaTrigger(Collider& trigger) {
    GameObject& object = trigger.gameObject();
    // Only the first two areas after the start point the hint hand, each once.
    if (showHint && firstInputdone <= 1 && lastHintObject.get() != &object) {
        firstInputdone += 1;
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
    EnterArea(area);
    // Whatever the state: the stick stays out until an obstacle jump puts it away.
    if (area.playerState == PlayerState::jumpingObstacle) {
        if (animator) animator->SetTrigger("preJump");
        if (playerRef) Show(playerRef->jumpStick, true);
    }
}

void PlayercharcterHolder::EnterArea(GroundArea& area) {
    if (groundArea.get() != &area) {
        groundArea = area;
        waitingChange = true;
        currentChangeTime = 0.0f;
    }
    areaEntered = area.playerState;
    if (slowDown && area.playerState == playerState) {
        slowDown = false;
        CameraFollow::instance->StopShaking();
    }
}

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

void PlayercharcterHolder::GotoNormalRunning() {
    DisableCurrentState();
    if (playerRef) Show(playerRef->runningBasic, true);
    PlayLoop(runClip);
    runSpeed = normalRunningSpeed;
    playerState = PlayerState::runningNormal;
    CheckCorrectState();
    Play(runSmokeParticles);
    if (playerRef) playerRef->ChangeToRunMaterial();
}

void PlayercharcterHolder::GoToJumpOverBarrier() {
    DisableCurrentState();
    if (playerRef) {
        Show(playerRef->safetyiesobjects, true);
        Show(playerRef->jumpFarAdvanced, true);
    }
    playerState = PlayerState::jumpingObstacle;
    CheckCorrectState();
    Play(runSmokeParticles);
    if (playerRef) playerRef->ChangeToJumpMaterial();
}

void PlayercharcterHolder::GoToAirJump() {
    DisableCurrentState();
    if (playerRef) {
        Show(playerRef->safetyiesobjects, true);
        Show(playerRef->jumpObsBasic, true);
    }
    playerState = PlayerState::jumpingInAir;
    CheckCorrectState();
    Play(runSmokeParticles);
    if (playerRef) playerRef->ChangeToJumpMaterial();
}

void PlayercharcterHolder::GoToSwimmnigState() {
    DisableCurrentState();
    if (playerRef) Show(playerRef->swimmingObjects, true);
    if (animator) animator->SetBool("swim", true);
    PlayLoop(swimClip);
    // Afloat, the racer sits higher in the water volume.
    SetCapsuleHeight(kSwimCapsuleHeight);
    playerState = PlayerState::swimming;
    Play(swimmingParticles);
    CheckCorrectState();
    if (playerRef) playerRef->ChangeToRunMaterial();
}

void PlayercharcterHolder::GotoSkateBoard() {
    DisableCurrentState();
    if (playerRef) {
        Show(playerRef->skateBoard, true);
        Show(playerRef->safetyiesobjects, true);
        Show(playerRef->runningBasic, true);
    }
    if (animator) animator->SetBool("skate", true);
    PlayLoop(skateClip);
    runSpeed = skateSpeed;
    playerState = PlayerState::skateBoard;
    CheckCorrectState();
    Play(runSmokeParticles);
    if (playerRef) playerRef->ChangeToRunMaterial();
}

void PlayercharcterHolder::GoToGymnasticsState() {
    DisableCurrentState();
    if (playerRef) {
        Show(playerRef->safetyiesobjects, true);
        Show(playerRef->jumpFarAdvanced, true);
    }
    playerState = PlayerState::gymnastics;
    CheckCorrectState();
    Play(runSmokeParticles);
    if (playerRef) playerRef->ChangeToJumpMaterial();
}

void PlayercharcterHolder::DisableCurrentState() {
    PlayerRefrences* outfit = playerRef.get();
    const auto hide = [outfit](Ref<GameObject> PlayerRefrences::*gear) {
        if (outfit) Show(outfit->*gear, false);
    };
    switch (playerState) {
        case PlayerState::idle:
            // How the run cycle starts when the race control first switches the racer to running.
            if (animator) animator->SetBool("run", true);
            break;
        case PlayerState::runningNormal:
            hide(&PlayerRefrences::runningBasic);
            Stop(runSmokeParticles);
            if (loopAudioSource) loopAudioSource->Stop();
            runSpeed = startRunSpeed;
            break;
        case PlayerState::jumpingObstacle:
        case PlayerState::gymnastics:
            hide(&PlayerRefrences::safetyiesobjects);
            hide(&PlayerRefrences::jumpFarAdvanced);
            Stop(runSmokeParticles);
            break;
        case PlayerState::jumpingInAir:
            hide(&PlayerRefrences::safetyiesobjects);
            hide(&PlayerRefrences::jumpObsBasic);
            Stop(runSmokeParticles);
            break;
        case PlayerState::swimming:
            hide(&PlayerRefrences::swimmingObjects);
            if (animator) animator->SetBool("swim", false);
            Stop(swimmingParticles);
            if (loopAudioSource) loopAudioSource->Stop();
            SetCapsuleHeight(kRunCapsuleHeight);
            break;
        case PlayerState::skateBoard:
            hide(&PlayerRefrences::skateBoard);
            hide(&PlayerRefrences::runningBasic);
            hide(&PlayerRefrences::safetyiesobjects);
            if (animator) animator->SetBool("skate", false);
            Stop(runSmokeParticles);
            if (loopAudioSource) loopAudioSource->Stop();
            runSpeed = startRunSpeed;
            break;
        case PlayerState::endLine: break;
    }
    Play(transitionEfects);
}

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

void PlayercharcterHolder::SetAudiosourcevolume(float value) {
    if (loopAudioSource) loopAudioSource->volume = value;
}

void PlayercharcterHolder::PlayLoop(const std::shared_ptr<const AudioClip>& clip) {
    if (!loopAudioSource) return;
    loopAudioSource->clip = clip;
    loopAudioSource->Play();
}

void PlayercharcterHolder::SetCapsuleHeight(float y) {
    if (!capsuleCollider) return;
    glm::vec3 centre = capsuleCollider->center();
    centre.y = y;
    capsuleCollider->SetCenter(centre);
}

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
