#include "app/frame/GameFrame.h"

#include "app/frame/FrameClock.h"
#include "app/render/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/platform/SimulatedAdNetwork.h"

namespace medley {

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
