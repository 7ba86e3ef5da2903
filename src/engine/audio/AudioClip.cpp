/*
 * Keeps a sound as 16-bit samples, converted up front or made on first read. Create checks and
 * converts its floats at once, while both deferred forms go through Waiting, which stores just the
 * length and a maker. pcm() then runs that maker once, and samples() reads through pcm(), so it
 * can set off the making too.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace medley {

// frames_ is counted from pcm_, which is filled first because it is declared first: 6 samples in 2
// channels are 3 frames. channels must not be 0; Create checks it and Waiting passes 1.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> pcm, int channels, int sampleRate)
    : name_(std::move(name)),
      pcm_(std::move(pcm)),
      channels_(channels),
      sampleRate_(sampleRate),
      frames_(static_cast<int>(pcm_.size()) / channels) {}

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
    // Only stereo can fail this test, so dropping one sample is enough: 7 become 6, which is 3
    // frames.
    if (samples.size() % static_cast<size_t>(channels) != 0) {
        Log::Debug("AudioClip " + name + ": odd sample count for a stereo clip; the last sample is dropped");
        samples.pop_back();
    }
    std::vector<std::int16_t> pcm = ToPcm(name, samples);
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(pcm), channels, sampleRate));
}

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, int frames, Make make, int sampleRate) {
    return Waiting(std::move(name), frames, std::move(make), nullptr, sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::DeferredPcm(std::string name, int frames, MakePcm make, int sampleRate) {
    return Waiting(std::move(name), frames, nullptr, std::move(make), sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::Waiting(std::string name, int frames, Make make, MakePcm makePcm,
                                                    int sampleRate) {
    if (sampleRate <= 0 || frames < 0 || (!make && !makePcm)) {
        Log::Debug("AudioClip " + name + ": no length, rate or maker for a deferred clip");
        return nullptr;
    }
    // Built empty, so the constructor counts 0 frames; the promised length replaces that before
    // anyone else sees the clip.
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), {}, 1, sampleRate));
    clip->frames_ = frames;
    clip->make_ = std::move(make);
    clip->makePcm_ = std::move(makePcm);
    return clip;
}

std::int16_t AudioClip::Quantize(float sample) {
    // The range is the same both ways, so -32768 is never stored: 0.5 gives 16384, and 1.5 gives
    // 49151, cut to 32767.
    return static_cast<std::int16_t>(std::clamp(std::lround(sample * 32767.0f), -32767L, 32767L));
}

std::vector<std::int16_t> AudioClip::ToPcm(const std::string& name, const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    int bad = 0, clipped = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        float s = samples[i];
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++bad;
        } else if (std::abs(s) > 1.0f) {
            ++clipped;
        }
        pcm[i] = Quantize(s);
    }
    if (bad > 0) Log::Debug("AudioClip " + name + ": " + std::to_string(bad) + " samples were not finite; now silent");
    if (clipped > 0)
        Log::Debug("AudioClip " + name + ": " + std::to_string(clipped) + " samples past full scale; clipped");
    return pcm;
}

const std::vector<std::int16_t>& AudioClip::pcm() const {
    // The makers stay as Waiting set them, so this test needs no lock. Threads that arrive while
    // the samples are being made wait in call_once until they are complete.
    if (make_ || makePcm_)
        std::call_once(made_, [this] {
            // Deferred clips are mono, so samples and frames are the same count. A maker that
            // returns 90 samples for 100 frames gets 10 silent ones added; extra ones are cut off.
            const auto fit = [this](auto made) {
                const auto want = static_cast<size_t>(frames_);
                if (made.size() != want) {
                    Log::Debug("AudioClip " + name_ + ": made " + std::to_string(made.size()) + " samples for " +
                               std::to_string(want) + " frames; fitted");
                    made.resize(want);
                }
                return made;
            };
            pcm_ = makePcm_ ? fit(makePcm_()) : ToPcm(name_, fit(make_()));
        });
    return pcm_;
}

std::vector<float> AudioClip::samples() const {
    const std::vector<std::int16_t>& stored = pcm();
    std::vector<float> out(stored.size());
    std::transform(stored.begin(), stored.end(), out.begin(), [](std::int16_t v) { return static_cast<float>(v) / 32767.0f; });
    return out;
}

}  // namespace medley
