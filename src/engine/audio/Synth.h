#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace medley {

// Makes the game's sounds from waveforms, as it ships no sound files. Signals are plain mono
// sample vectors at kSampleRate, so they can be shaped, joined and mixed before becoming a clip.
// Bad lengths or frequencies give silence (or nothing) with a log line.
class Synth {
public:
    using Signal = std::vector<float>;
    static constexpr int kSampleRate = AudioClip::kDefaultSampleRate;
    // Longest signal a generator makes, so a typo cannot eat the memory.
    static constexpr float kMaxSeconds = 600.0f;

    enum class Wave { Sine, Square, Triangle, Saw };

    static Signal Tone(Wave wave, float hz, float seconds, float amplitude = 1.0f);
    // A tone whose frequency moves linearly from fromHz to toHz, with no jump in phase.
    static Signal Glide(Wave wave, float fromHz, float toHz, float seconds, float amplitude = 1.0f);
    // White noise, the same for the same seed on every platform.
    static Signal Noise(float seconds, float amplitude = 1.0f, std::uint32_t seed = 1);
    static Signal Silence(float seconds);

    // Rises over attack, falls over decay to the sustain level (0..1), holds, and fades to
    // silence over the last release seconds.
    static Signal Envelope(Signal signal, float attack, float decay, float sustain, float release);
    static Signal Gain(Signal signal, float factor);
    // One after the other.
    static Signal Concat(const std::vector<Signal>& parts);
    // Summed sample by sample; as long as the longest part.
    static Signal Mix(const std::vector<Signal>& parts);

    static std::shared_ptr<const AudioClip> ToClip(std::string name, Signal signal);
    // Samples in `seconds` as the generators count them (0 for a length they refuse).
    static size_t Length(float seconds);
};

}  // namespace medley
