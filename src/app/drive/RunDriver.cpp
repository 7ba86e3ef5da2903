/*
 * Steps a headless run, giving input before the ads and the scene advance.
 */
#include "app/drive/RunDriver.h"

#include "app/drive/Autoplay.h"
#include "app/drive/UsageError.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/platform/SimulatedAdNetwork.h"

namespace medley {

void RunDriver::Step(long long frame) {
    BeforeFrame(frame);
    if (ads_) ads_->Update(HeadlessRunner::kFrameSeconds);
    runner_.Step();
}

void RunDriver::BeforeFrame(long long frame) {
    // Comes first, so a touch begun by this frame's actions is not lifted at once.
    if (player_) player_->LiftTouch();
    if (bot_) bot_->BeforeFrame(runner_.scene());
    if (!player_) return;
    if (auto problem = player_->RunDue(runner_.scene(), frame)) throw UsageError(*problem);
}

}  // namespace medley
