#include "app/frame/FrameClock.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace medley {

bool FrameClock::OnPress(bool escape) {
    if (escape) {
        paused_ = !paused_;
        justResumed_ = !paused_;
        return true;
    }
    if (!paused_) return false;
    paused_ = false;
    justResumed_ = true;
    return true;
}

std::optional<double> FrameClock::Advance(double elapsedSeconds) {
    if (paused_) return std::nullopt;
    const double elapsed = std::max(elapsedSeconds, 0.0);
    if (!justResumed_) return elapsed;
    justResumed_ = false;
    // At 60 frames a second a 5 s gap steps 1/60 s; a 0.01 s one stays 0.01 s.
    return std::min(elapsed, FrameSeconds());
}

int FrameClock::WholeFrames(double elapsedSeconds) {
    const auto seconds = Advance(elapsedSeconds);
    if (!seconds) {
        owed_ = 0.0;
        return 0;
    }
    const double frame = FrameSeconds();
    owed_ += *seconds;
    // A quarter frame early is still this frame: a display's jitter about 60 a second then steps
    // one frame each time, not none and then two.
    const int frames = std::clamp(static_cast<int>(std::floor(owed_ / frame + 0.25)), 0, kMostFramesAtOnce);
    owed_ = std::min(owed_ - frames * frame, frame);
    return frames;
}

double FrameClock::FrameSeconds() {
    return Time::targetFrameRate > 0 ? 1.0 / Time::targetFrameRate : 1.0 / 60.0;
}

}  // namespace medley
