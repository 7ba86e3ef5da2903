/*
 * Holds a bus level in decibels and turns it, with its parents' levels, into a linear factor.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace medley {

void AudioMixerGroup::SetVolumeDb(float db) {
    if (std::isnan(db)) {
        Log::Debug("AudioMixerGroup " + name_ + ": volume is not a number; kept at " + std::to_string(volumeDb_) +
                   " dB");
        return;
    }
    volumeDb_ = std::clamp(db, kSilentDb, kMaxDb);
}

float AudioMixerGroup::gain() const {
    // 20 dB is a factor of 10; the floor gives exactly 0 instead of 0.0001.
    const float own = volumeDb_ <= kSilentDb ? 0.0f : std::pow(10.0f, volumeDb_ / 20.0f);
    return parent_ ? own * parent_->gain() : own;
}

}  // namespace medley
