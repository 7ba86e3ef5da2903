/*
 * Turns a stereo mix down in place, one frame at a time, keeping the gain between calls so that it
 * runs on smoothly across buffers.
 */
#include "engine/audio/AudioLimiter.h"

#include <algorithm>
#include <cmath>

namespace medley {

void AudioLimiter::Process(float* out, int frames, int sampleRate) {
    if (sampleRate != rate_) {
        rate_ = sampleRate;
        // After releaseSeconds_ about 63% of the gap to the wanted gain is closed, at any sample
        // rate.
        releaseStep_ = 1.0f - std::exp(-1.0f / (releaseSeconds_ * static_cast<float>(sampleRate)));
    }
    for (int i = 0; i < frames; ++i) {
        float& l = out[2 * i];
        float& r = out[2 * i + 1];
        if (!std::isfinite(l)) l = 0.0f;
        if (!std::isfinite(r)) r = 0.0f;
        const float peak = std::max(std::fabs(l), std::fabs(r));
        const float wanted = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        // With a ceiling of 0.9, a peak of 1.8 brings the gain to 0.5 on that very frame.
        gain_ = wanted < gain_ ? wanted : gain_ + (wanted - gain_) * releaseStep_;
        // ceiling / peak * peak can round a hair past the ceiling.
        l = std::clamp(l * gain_, -ceiling_, ceiling_);
        r = std::clamp(r * gain_, -ceiling_, ceiling_);
    }
}

}  // namespace medley
