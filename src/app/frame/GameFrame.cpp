#include "app/frame/GameFrame.h"

#include "app/frame/FrameClock.h"
#include "app/frame/FrameInput.h"
#include "app/frame/ReplaySession.h"
#include "app/render/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/GameManager.h"
#include "game/core/SavedProgress.h"

namespace medley {

bool GameFrame::Run(FrameInput& input, double elapsedSeconds, glm::ivec2 drawableSize) {
    if (const auto press = input.TakePausedPress()) {
        const PauseOverlay::Choice choice = PauseOverlay::Press(scene_, clock_, *press);
        if (hooks_.pausedPress) hooks_.pausedPress(choice);
        // The pause screen's Menu loaded the level again: the replay has nothing left to play in.
        if (replay_ && scene_.loadCount() != loads_) EndReplay("", false);
    }
    if (replay_) ReplayPress(input);
    if (!clock_.paused()) input.Apply(scene_);
    if (clock_.paused() != shownPaused_) {
        shownPaused_ = clock_.paused();
        PauseOverlay::Show(scene_, shownPaused_);
        if (hooks_.pauseShown) hooks_.pauseShown(shownPaused_);
    }
    return Run(elapsedSeconds, drawableSize);
}

bool GameFrame::Run(double elapsedSeconds, glm::ivec2 drawableSize) {
    Screen::SetSize(glm::vec2(drawableSize));
    // The network keeps real time, paused or not, as a phone's would.
    if (ads_) ads_->Update(elapsedSeconds);
    const int frames = clock_.WholeFrames(elapsedSeconds);
    if (frames == 0) {
        // The scene only reads here, so a paused frame still shows the game under the pause screen,
        // laid out again for a screen that changed meanwhile (a phone turned while paused).
        if (auto* ui = scene_.FindSystem<UiSystem>()) ui->FitCanvases();
        Draw(drawableSize);
        return false;
    }
    for (int i = 0; i < frames; ++i) Step(i == frames - 1, drawableSize);
    return true;
}

void GameFrame::Step(bool last, glm::ivec2 drawableSize) {
    if (hooks_.beforeStep) hooks_.beforeStep(scene_);
    if (replay_)
        if (auto problem = replay_->BeforeFrame(scene_, Time::frameCount() - loadFrame_))
            EndReplay(ReplaySession::kCannotPlay + *problem, true);
    if (last) scene_.Frame(FrameClock::FrameSeconds(), [&] { Draw(drawableSize); });
    else scene_.Frame(FrameClock::FrameSeconds(), {});
    if (scene_.loadCount() != loads_) {
        loads_ = scene_.loadCount();
        loadFrame_ = Time::frameCount();
    }
}

void GameFrame::PlayReplay(ReplaySession& session, FrameInput& input, KeyValueStore& store) {
    replay_ = &session;
    replayInput_ = &input;
    replayStore_ = &store;
    input.SetReplaying(true);
    loads_ = scene_.loadCount();
    loadFrame_ = Time::frameCount();
    ReplayOverlay::Show(scene_, true);
}

void GameFrame::ReplayPress(FrameInput& input) {
    const auto press = input.TakeReplayPress();
    if (!press) return;
    const ReplayOverlay::Choice choice =
        press->pixels ? ReplayOverlay::Press(scene_, *press->pixels) : ReplayOverlay::Key(scene_, press->mainKey);
    if (choice == ReplayOverlay::Choice::race) EndReplay("", true);
}

void GameFrame::EndReplay(const std::string& problem, bool reload) {
    const int level = replay_->level();
    replay_ = nullptr;
    replayInput_->SetReplaying(false);
    ReplayOverlay::Show(scene_, false);
    // The level's menu, on the replay's own store: what the player races there is not kept.
    SavedProgress::ChooseLevel(*replayStore_, level);
    Time::timeScale = 1.0f;
    if (reload && GameManager::instance) GameManager::instance->RestartScene();
    if (hooks_.replayEnded) hooks_.replayEnded(problem);
}

void GameFrame::Draw(glm::ivec2 drawableSize) {
    if (renderer_ && drawing_) renderer_->Draw(scene_, drawableSize);
}

}  // namespace medley
