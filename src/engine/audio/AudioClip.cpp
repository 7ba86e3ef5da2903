/*
 * Makes sounds in one of two ways: Create takes finished samples and checks them at once, Deferred
 * stores a length and a function that samples() runs on first use. Both paths pass through Clean
 * before a reader gets the samples.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/core/Log.h"

namespace medley {

// Divides by channels, so callers must rule out 0 first; frames_ is declared after samples_ and
// therefore counts the moved-in data.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels),
      sampleRate_(sampleRate),
      frames_(static_cast<int>(samples_.size()) / channels) {}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                                   int sampleRate) {
    if (channels != 1 && channels != 2) {
        Log::Debug("AudioClip " + name + ": " + std::to_string(channels) + " channels; only 1 or 2 play");
        return nullptr;
    }
    if (sampleRate <= 0) {
        Log::Debug("AudioClip " + name + ": sample rate " + std::to_string(sampleRate) + " is not positive");
        return nullptr;
    }
    // Only stereo can leave a remainder, and it is one sample: 5 samples become 4, or 2 frames.
    if (samples.size() % static_cast<size_t>(channels) != 0) {
        Log::Debug("AudioClip " + name + ": odd sample count for a stereo clip; the last sample is dropped");
        samples.pop_back();
    }
    Clean(name, samples);
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, sampleRate));
}

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, int frames, Make make, int sampleRate) {
    if (sampleRate <= 0 || frames < 0 || !make) {
        Log::Debug("AudioClip " + name + ": no length, rate or maker for a deferred clip");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), {}, 1, sampleRate));
    // The constructor counted 0 frames from the empty vector, so the promised length is set here.
    clip->frames_ = frames;
    clip->make_ = std::move(make);
    return clip;
}

void AudioClip::Clean(const std::string& name, std::vector<float>& samples) {
    int bad = 0;
    for (float& s : samples)
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++bad;
        }
    if (bad > 0) Log::Debug("AudioClip " + name + ": " + std::to_string(bad) + " samples were not finite; now silent");
}

const std::vector<float>& AudioClip::samples() const {
    // Clips from Create have no maker and skip this; for the rest, other threads wait in call_once
    // until samples_ is filled.
    if (make_)
        std::call_once(made_, [this] {
            std::vector<float> made = make_();
            const auto want = static_cast<size_t>(frames_);
            if (made.size() != want) {
                Log::Debug("AudioClip " + name_ + ": made " + std::to_string(made.size()) + " samples for " +
                           std::to_string(want) + " frames; fitted");
                // frames() may already have been read, so the data gives way: 90 samples for 100
                // frames gain 10 zeros, 110 lose 10.
                made.resize(want);
            }
            Clean(name_, made);
            samples_ = std::move(made);
        });
    return samples_;
}

}  // namespace medley
