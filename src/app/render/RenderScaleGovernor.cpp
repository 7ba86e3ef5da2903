#include "app/render/RenderScaleGovernor.h"

#include <algorithm>
#include <cmath>

namespace medley {

void RenderScaleGovernor::Pin(float scale) {
    pinned_ = true;
    scale_ = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
}

void RenderScaleGovernor::SetDrawableSize(glm::ivec2 pixels) {
    const float shorter = static_cast<float>(std::max(std::min(pixels.x, pixels.y), 1));
    floor_ = std::clamp(kCleanPixels / shorter, kLowest, 1.0f);
    if (!pinned_ && scale_ < floor_) Change(floor_);
}

void RenderScaleGovernor::Change(float to) {
    lastWasRaise_ = to > scale_;
    scale_ = to;
    ++changes_;
    settle_ = kSettleFrames;
    frames_ = late_ = 0;
    total_ = 0.0;
    calmWindows_ = 0;
}

bool RenderScaleGovernor::OnFrame(double seconds) {
    if (pinned_ || !(seconds > 0.0) || seconds > kGapSeconds) return false;
    // The frames right after a change still show the old size's cost.
    if (settle_ > 0) {
        --settle_;
        return false;
    }
    ++frames_;
    total_ += seconds;
    if (seconds > kLateSeconds) ++late_;
    if (frames_ < kDownWindow) return false;
    const double mean = total_ / frames_;
    // Slow on average, or more than one frame in thirty dropped.
    const bool slow = mean > kBudgetSeconds * 1.05 || late_ > 1;
    const bool calm = mean < kBudgetSeconds * 1.02 && late_ == 0;
    frames_ = late_ = 0;
    total_ = 0.0;
    if (judgeMean_ > 0.0) {
        const double before = judgeMean_;
        judgeMean_ = 0.0;
        // Fewer pixels did not buy a twentieth of the frame: they are not what is slow.
        if (mean > before * 0.95) {
            held_ = judgeFrom_;
            blocked_ = blockFor_;
            blockFor_ *= 2;
            Change(held_);
            lastWasRaise_ = false;
            return true;
        }
    }
    if (blocked_ > 0) --blocked_;
    const float lowest = blocked_ > 0 ? std::max(floor_, held_) : floor_;
    if (slow) {
        if (scale_ <= lowest) return false;
        // A raise that did not hold: wait twice as long before the next.
        const float down = scale_ >= 1.0f && !lastWasRaise_ ? 2.0f * kStep : kStep;
        if (lastWasRaise_) raiseAfter_ *= 2;
        judgeFrom_ = scale_;
        Change(std::max(lowest, scale_ - down));
        lastWasRaise_ = false;
        judgeMean_ = mean;
        return true;
    }
    calmWindows_ = calm ? calmWindows_ + 1 : 0;
    if (calmWindows_ >= raiseAfter_ && scale_ < 1.0f) {
        Change(std::min(1.0f, scale_ + kStep));
        return true;
    }
    return false;
}

}  // namespace medley
