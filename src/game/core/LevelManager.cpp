/*
 * Runs a race from its start to the result panel. SpawnTrack must come before StartPlaying, which
 * uses the finish and buttons the builder sets. During the race, good and bad actions move
 * currentMultiply, which later sets the number of bonus walk points and the coins won.
 * LevelCompleted and LevelLossed both need isPlaying and clear it, so the first outcome stands;
 * the podium then follows in a sequence that ends by showing a panel.
 */
#include "game/core/LevelManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/audio/AudioManagerMain.h"
#include "game/characters/CameraFollow.h"
#include "game/characters/EnemyCharcter.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/core/EndResultArea.h"
#include "game/core/GameManager.h"
#include "game/core/RaceEvents.h"
#include "game/core/TrackBuilder.h"
#include "game/effects/EmojiParticles_Manager.h"
#include "game/effects/TextEffect.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/StattePressButton.h"
#include "game/ui/UIManager.h"
#include "game/ui/UnlockSkillPanel.h"

namespace medley {

namespace {
// Bounds both the highest multiplier and the number of walk points, so the finish never needs more
// than ten.
constexpr float kMultiplierCap = 10.0f;
constexpr int kCoinsPerMultiplier = 15;
constexpr float kPodiumScale = 1.5f;
const glm::vec3 kPodiumSunEuler{50.0f, 200.0f, 0.0f};
}  // namespace

void LevelManager::SpawnTrack(int levelNumber) { TrackBuilder(*this).SpawnTrack(levelNumber); }

void LevelManager::Awake() {
    if (!instance) instance = this;
}

template <class Visit>
void LevelManager::VisitTrackAreas(Visit&& visit) const {
    if (!SpwnedRoadHolder) return;
    // The holder's children in placement order: the start, the areas, the finish.
    const auto& placed = SpwnedRoadHolder->transform().children();
    // Written as i + 1 < size because size is unsigned: subtracting from an empty holder's size
    // would wrap round. Children without a GroundArea are skipped.
    for (size_t i = 1; i + 1 < placed.size(); ++i)
        if (auto* area = placed[i]->gameObject().GetComponent<GroundArea>())
            if (!visit(*area)) return;
}

std::vector<GroundArea*> LevelManager::TrackAreas() const {
    std::vector<GroundArea*> areas;
    VisitTrackAreas([&](GroundArea& area) {
        areas.push_back(&area);
        return true;
    });
    return areas;
}

int LevelManager::AreaIndex(const GroundArea& area) const {
    // Asked on every area entered while the race is followed: counted without a list.
    int index = 0, found = -1;
    // Counts just the areas visited, not the holder's children, so the result matches a position
    // in TrackAreas(). Returning false on a match ends the walk early.
    VisitTrackAreas([&](const GroundArea& a) {
        if (&a == &area) found = index;
        ++index;
        return found < 0;
    });
    return found;
}

void LevelManager::StartPlaying(bool showHintValue) {
    isPlaying = true;
    // Puts the player into running before it starts to move; the opponents are given the same
    // finish and start area.
    OnStateButtonPressed(PlayerState::runningNormal);
    Transform& finish = endLinePoint->endTrackMarker->transform();
    playercharcterHolder->StartMoving(finish, *startArea);
    for (const Ref<EnemyCharcter>& enemy : enemyCharcter) enemy->StartMoving(finish, *startArea);
    showHint = showHintValue;
    if (showHint) {
        playercharcterHolder->ActivateShowint();
        tutorialManager->ActivateTutorialFirstWait();
    }
    ActivateFirstButton();
    AudioManagerMain::instance->Play("start");
    AudioManagerMain::instance->StopMainMusic();
    stadiumBgSounds->Play();
}

void LevelManager::OnStateButtonPressed(PlayerState value) {
    Log::Debug(std::string(ToString(value)));
    PlayercharcterHolder& player = *playercharcterHolder;
    switch (value) {
        case PlayerState::runningNormal: player.GotoNormalRunning(); break;
        case PlayerState::jumpingObstacle: player.GoToJumpOverBarrier(); break;
        case PlayerState::jumpingInAir: player.GoToAirJump(); break;
        case PlayerState::swimming: player.GoToSwimmnigState(); break;
        case PlayerState::skateBoard: player.GotoSkateBoard(); break;
        case PlayerState::gymnastics: player.GoToGymnasticsState(); break;
        // These two ask for no movement change, so the player keeps its present state.
        case PlayerState::idle:
        case PlayerState::endLine: break;
    }
}

void LevelManager::ActivateFirstButton() { buttons.front()->OnButtonPressed(); }

void LevelManager::ActivateSelectedButton(int value) {
    const int count = static_cast<int>(buttons.size());
    // Wraps any index into the list, negative ones too: with 4 buttons, -1 gives -1 + 4 = 3, the
    // last, and 5 gives 1. The list must not be empty, or the remainder divides by zero.
    buttons[static_cast<size_t>(((value % count) + count) % count)]->ActivateWaitCorrectInput();
}

void LevelManager::OnGoodAction() {
    Platform::vibration().Vibrate(40);
    // One step up, held at the cap: with the default cap of 5, four good actions in a row take 1
    // to 5 and a fifth changes nothing.
    currentMultiply = static_cast<int>(std::min(static_cast<float>(currentMultiply) + 1.0f, multiplyRange.y));
    if (currentMultiply >= 5) playercharcterHolder->PlayChargePArticles();
    else playercharcterHolder->StopChargeParticles();
    // The bar fills by the share of the cap, so 3 out of 5 shows 0.6.
    UIManager::instance->UpdateBonusSliderValue(static_cast<float>(currentMultiply) / multiplyRange.y, currentMultiply);
    // A word pops up where the player is looking; a scene may do without it.
    if (TextEffect::instance) TextEffect::instance->Play();
    RaceEvents::Emit("good", [&] {
        return RaceEvents::Fields{{"multiplier", currentMultiply}, {"cap", static_cast<int>(multiplyRange.y)}};
    });
}

void LevelManager::OnBadAction() {
    Platform::vibration().Vibrate(80);
    currentMultiply = 1;
    // An empty bar, not the 1 / cap share that a multiplier of 1 would give by the formula in
    // OnGoodAction.
    UIManager::instance->UpdateBonusSliderValue(0.0f, 1);
    playercharcterHolder->StopChargeParticles();
    EmojiParticles_Manager::instance->PlayRandomBadParticles();
    RaceEvents::Emit("bad", [&] { return RaceEvents::Fields{{"multiplier", currentMultiply}}; });
}

void LevelManager::EmitResult(const char* outcome) const {
    RaceEvents::Emit("result", [&] { return RaceEvents::Fields{{"outcome", outcome}, {"multiplier", currentMultiply}}; });
}

void LevelManager::SetMaxMultiplier(int value) {
    multiplyRange.y = std::min(static_cast<float>(value), kMultiplierCap);
}

std::vector<glm::vec3> LevelManager::GetWalkablePoints() const {
    // At least one point, even with the lowest multiplier. A multiplier of 3 returns entries 0 to
    // 2, nearest first by the list's order; endPoints must have as many entries as are asked for.
    const int count = std::clamp(currentMultiply, 1, static_cast<int>(kMultiplierCap));
    std::vector<glm::vec3> points;
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        points.push_back(endLinePoint->endPoints[static_cast<size_t>(i)]->transform().position());
    return points;
}

void LevelManager::LevelCompleted() {
    // A win reported after a loss, or reported twice, is ignored, so only one result is emitted
    // for the race.
    if (!isPlaying) return;
    isPlaying = false;
    EmitResult("win");
    EmojiParticles_Manager::instance->PlayRandomGoodParticles();
    for (const Ref<EnemyCharcter>& enemy : enemyCharcter) enemy->LossAnim();
    stadiumBgSounds->Stop();
    AudioManagerMain::instance->PlayMainMusic();
    CameraFollow::instance->StopShaking();
}

void LevelManager::GotoEndResultArea() {
    // Progress is saved before the podium sequence starts, so it doesn't depend on the sequence
    // running to its end.
    GameManager::instance->LevelCompleted();
    // A multiplier of 3 is worth 45 coins.
    UIManager::instance->SetWinPanelScore(currentMultiply * kCoinsPerMultiplier);
    StartSequence(ShowEndResultAreaPlayerWin());
}

void LevelManager::LevelLossed(bool showLoss) {
    if (!isPlaying) return;
    isPlaying = false;
    EmitResult("loss");
    Platform::vibration().Vibrate(250);
    playercharcterHolder->LevelLossed();
    EmojiParticles_Manager::instance->PlayRandomBadParticles();
    // Without showLoss the race still ends and counts as lost, but no podium, cause or panel
    // follows from here; WaitToShowLoss can bring up the panel on its own.
    if (showLoss) {
        UIManager::instance->NoteLossCause(UIManager::LossCause::opponent);
        StartSequence(ShowEndResultAreaPlayerLoss());
        AudioManagerMain::instance->PlayMainMusic();
    }
}

void LevelManager::WaitToShowLoss(float waitTime) { StartSequence(WaittoShowlose(waitTime)); }

Sequence LevelManager::WaittoShowlose(float waitTime) {
    co_await Wait(waitTime);
    CameraFollow::instance->StopShaking();
    UIManager::instance->ShowLossPanel();
}

void LevelManager::PlaceOnPodium(Transform& first, Transform& second, Transform& third) {
    const std::pair<Transform*, const Ref<GameObject>*> places[] = {
        {&first, &endResultArea->firstPlace}, {&second, &endResultArea->secondPlace}, {&third, &endResultArea->thirdPlace}};
    for (const auto& [racer, place] : places) {
        racer->SetPosition((*place)->transform().position());
        // Multiplies the scale the racer already has, so this must run once a race: a second pass
        // would give 2.25 times instead of 1.5.
        racer->SetLocalScale(racer->localScale() * kPodiumScale);
    }
}

void LevelManager::ShowPodiumView() {
    endResultArea->PlayParticles();
    directionalLightTrans->transform().SetEulerAngles(kPodiumSunEuler);
    CameraFollow::instance->StopFollowing();
    // Move the rig: the shake owns the camera's own offset under it.
    Transform& camera = CameraFollow::instance->transform();
    const EndResultArea& podium = *endResultArea;
    // Only the position depends on the number of racers; the rotation below is taken from
    // cameraPosition in both cases.
    camera.SetPosition((is3Players ? podium.cameraPosition2 : podium.cameraPosition)->transform().position());
    camera.SetRotation(podium.cameraPosition->transform().rotation());
}

Sequence LevelManager::ShowEndResultAreaPlayerWin() {
    UIManager::instance->PlayTransitionParticle();
    co_await Wait(0.2f);
    // The podium appears 0.2 s into the transition effect, together with the moved racers and
    // camera.
    endResultArea->gameObject().SetActive(true);
    if (is3Players) endResultArea->Setup3Players();
    // Opponents take second and third by their place in the list, not by their distance run. Both
    // entries must exist even in a two-racer race, since at() throws on a missing one.
    PlaceOnPodium(playercharcterHolder->transform(), enemyCharcter.at(0)->transform(), enemyCharcter.at(1)->transform());
    ShowPodiumView();
    UnlockSkillPanel& panel = *UIManager::instance->unlockSkillPanel;
    // A state without a picture and name (the schedule's last step asks for idle) has nothing to
    // announce, so the win panel follows as after any other win.
    const bool announce = unlockSkillWait && panel.skillsData && panel.skillsData->Find(skillToUnlock);
    if (announce) {
        // A value below 1 is passed on before the wait; at 1 or more the panel keeps the fill it
        // has.
        if (unlockSkillLerpValue < 1.0f) panel.SetSkillFillValue(unlockSkillLerpValue);
        co_await Wait(1.25f);
        // Filled in before the panel is activated, so it never shows without its skill. This
        // branch doesn't call ShowWinPanel itself.
        panel.SetSkillData(skillToUnlock);
        panel.gameObject().SetActive(true);
    } else {
        co_await Wait(2.0f);
        UIManager::instance->ShowWinPanel();
    }
}

Sequence LevelManager::ShowEndResultAreaPlayerLoss() {
    // Leaves whatever state the race ended in, such as swimming, and returns to running before the
    // racers are placed on the podium.
    playercharcterHolder->DisableCurrentState();
    playercharcterHolder->GotoNormalRunning();
    for (const Ref<EnemyCharcter>& enemy : enemyCharcter) enemy->DisableStateGoRunning();
    if (is3Players) endResultArea->Setup3Players();
    CameraFollow::instance->StopShaking();
    UIManager::instance->PlayTransitionParticle();
    co_await Wait(0.2f);
    endResultArea->gameObject().SetActive(true);
    // The first opponent in the list takes the top place and the player always comes second.
    PlaceOnPodium(enemyCharcter.at(0)->transform(), playercharcterHolder->transform(), enemyCharcter.at(1)->transform());
    ShowPodiumView();
    co_await Wait(2.0f);
    UIManager::instance->ShowLossPanel();
}

void LevelManager::ChangePlayerAudioVolume(float value) { playercharcterHolder->SetAudiosourcevolume(value); }

}  // namespace medley
