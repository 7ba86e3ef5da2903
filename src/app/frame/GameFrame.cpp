#include "app/frame/GameFrame.h"

#include "app/frame/FrameClock.h"
#include "app/frame/FrameInput.h"
#include "app/render/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/platform/SimulatedAdNetwork.h"

namespace medley {

bool GameFrame::Run(FrameInput& input, double elapsedSeconds, glm::ivec2 drawableSize) {
    if (const auto press = input.TakePausedPress()) {
        const PauseOverlay::Choice choice = PauseOverlay::Press(scene_, clock_, *press);
        if (hooks_.pausedPress) hooks_.pausedPress(choice);
    }
    if (!clock_.paused()) {
        input.Apply(scene_);
        if (hooks_.beforeStep) hooks_.beforeStep(scene_);
    }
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
    const auto step = clock_.Advance(elapsedSeconds);
    if (!step) {
        // The scene only reads here, so a paused frame still shows the game under the pause screen.
        Draw(drawableSize);
        return false;
    }
    scene_.Frame(*step, [&] { Draw(drawableSize); });
    return true;
}

void GameFrame::Draw(glm::ivec2 drawableSize) {
    if (renderer_) renderer_->Draw(scene_, drawableSize);
}

}  // namespace medley
