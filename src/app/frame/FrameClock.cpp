/*
 * Keeps the pause in two flags: paused_ stops the steps, justResumed_ makes the next Advance cut
 * the time that piled up meanwhile.
 */
#include "app/frame/FrameClock.h"

#include <algorithm>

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

double FrameClock::FrameSeconds() {
    return Time::targetFrameRate > 0 ? 1.0 / Time::targetFrameRate : 1.0 / 60.0;
}

}  // namespace medley
