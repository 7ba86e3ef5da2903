/*
 * Computes sound samples as vectors of floats, from waveforms or seeded noise, and shapes and
 * joins them. The generators first turn seconds into a sample count, and a refused length ends in
 * an empty signal. The shaping functions take a signal by value and return it, so calls can be
 * nested and the caller's copy stays as it was. ToClip is the last step and wraps the result as a
 * one-channel clip.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/core/Log.h"

namespace medley {

namespace {

// Sample count for a length, or -1 (logged) when the length is not one.
long SampleCount(const char* what, float seconds) {
    // Written so that NaN is refused too, before it can reach the rounding.
    if (!(seconds >= 0.0f && seconds <= Synth::kMaxSeconds)) {
        Log::Debug(std::string("Synth.") + what + ": length " + std::to_string(seconds) + " s is outside 0.." +
                   std::to_string(Synth::kMaxSeconds));
        return -1;
    }
    return std::lround(static_cast<double>(seconds) * Synth::kSampleRate);
}

bool AudibleFrequency(const char* what, float hz) {
    // A sampled signal can carry frequencies only up to half its sample rate; higher ones would
    // fold back as other tones.
    if (hz > 0.0f && hz <= Synth::kSampleRate / 2.0f) return true;
    Log::Debug(std::string("Synth.") + what + ": frequency " + std::to_string(hz) + " Hz cannot be sampled; silence");
    return false;
}

// Triangle and saw start at zero and rise, as the sine does, so they open without a jump.
float Shape(Synth::Wave wave, double phase) {
    // phase is the position within one cycle, from 0 up to but not including 1. At 0.25 the
    // triangle peaks at 4 * 0.25 = 1, at 0.5 it is back at 2 - 2 = 0, and at 0.75 it is at its low
    // of 3 - 4 = -1. The saw reaches 1 at mid-cycle and drops there to -1.
    switch (wave) {
        case Synth::Wave::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
        case Synth::Wave::Square: return phase < 0.5 ? 1.0f : -1.0f;
        case Synth::Wave::Triangle:
            return static_cast<float>(phase < 0.25   ? 4.0 * phase
                                      : phase < 0.75 ? 2.0 - 4.0 * phase
                                                     : 4.0 * phase - 4.0);
        case Synth::Wave::Saw: return static_cast<float>(phase < 0.5 ? 2.0 * phase : 2.0 * phase - 2.0);
    }
    return 0.0f;
}

float EnvelopeSeconds(const char* stage, float s) {
    if (std::isfinite(s) && s >= 0.0f) return s;
    Log::Debug(std::string("Synth.Envelope: ") + stage + " " + std::to_string(s) + " s is not a length; using 0");
    return 0.0f;
}

}  // namespace

Synth::Signal Synth::Tone(Wave wave, float hz, float seconds, float amplitude) {
    // A glide between equal frequencies is a steady tone, so the checks and log lines are Glide's.
    return Glide(wave, hz, hz, seconds, amplitude);
}

Synth::Signal Synth::Glide(Wave wave, float fromHz, float toHz, float seconds, float amplitude) {
    const long n = SampleCount("Glide", seconds);
    if (n < 0) return {};
    // A bad frequency still gives the full length, as zeros, so whatever is joined after this part
    // keeps its place in time.
    if (!AudibleFrequency("Glide", fromHz) || !AudibleFrequency("Glide", toHz)) return Signal(static_cast<size_t>(n));
    Signal out(static_cast<size_t>(n));
    double phase = 0.0;
    for (long i = 0; i < n; ++i) {
        out[static_cast<size_t>(i)] = amplitude * Shape(wave, phase);
        // The frequency approaches toHz but stops one step short: 400 to 800 Hz over 4 samples
        // uses 400, 500, 600 and 700.
        const double hz = fromHz + (toHz - fromHz) * (static_cast<double>(i) / static_cast<double>(n));
        // Adding up the phase step by step, instead of computing it from the time, keeps the wave
        // continuous while the frequency changes. Dropping whole cycles keeps it in the range
        // Shape expects.
        phase += hz / kSampleRate;
        phase -= std::floor(phase);
    }
    return out;
}

Synth::Signal Synth::Noise(float seconds, float amplitude, std::uint32_t seed) {
    const long n = SampleCount("Noise", seconds);
    if (n < 0) return {};
    // minstd_rand is defined exactly by the C++ standard, unlike the distributions, so the same seed
    // gives the same noise with every standard library.
    std::minstd_rand engine(seed == 0 ? 1 : seed);
    // Scales the engine's range to -1..1: its minimum maps to 0 / span * 2 - 1 = -1 and its
    // maximum to 1, before the amplitude is applied.
    constexpr double span = std::minstd_rand::max() - std::minstd_rand::min();
    Signal out(static_cast<size_t>(n));
    for (float& s : out) s = amplitude * static_cast<float>((engine() - std::minstd_rand::min()) / span * 2.0 - 1.0);
    return out;
}

Synth::Signal Synth::Silence(float seconds) {
    const long n = SampleCount("Silence", seconds);
    return n < 0 ? Signal{} : Signal(static_cast<size_t>(n));
}

Synth::Signal Synth::Envelope(Signal signal, float attack, float decay, float sustain, float release) {
    const double a = EnvelopeSeconds("attack", attack) * kSampleRate;
    const double d = EnvelopeSeconds("decay", decay) * kSampleRate;
    const double r = EnvelopeSeconds("release", release) * kSampleRate;
    const float level = std::isnan(sustain) ? 1.0f : std::clamp(sustain, 0.0f, 1.0f);
    const double n = static_cast<double>(signal.size());
    // With attack 4, decay 4 and release 4 samples, sustain 0.5 and 16 samples in all, the gain is
    // 0.5 at sample 2, 1 at 4, 0.75 at 6 and 0.5 from 8. Stages of zero length are skipped by the
    // comparisons, so nothing divides by zero.
    for (size_t i = 0; i < signal.size(); ++i) {
        const double t = static_cast<double>(i);
        double g = level;
        if (t < a) g = t / a;
        else if (t < a + d) g = 1.0 - (1.0 - level) * (t - a) / d;
        // Multiplies whatever stage is running, so a signal shorter than its envelope still fades
        // out. In the example above, sample 12 gets 0.5 * 3 / 4 = 0.375 and sample 15, the last,
        // gets 0.
        if (t >= n - r) g *= (n - t - 1.0) / r;
        signal[i] *= static_cast<float>(std::max(g, 0.0));
    }
    return signal;
}

Synth::Signal Synth::Gain(Signal signal, float factor) {
    for (float& s : signal) s *= factor;
    return signal;
}

Synth::Signal Synth::Concat(const std::vector<Signal>& parts) {
    Signal out;
    for (const Signal& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The sum is neither scaled nor clipped: two parts peaking at 0.8 can reach 1.6. Shorter parts add
// nothing after their end.
Synth::Signal Synth::Mix(const std::vector<Signal>& parts) {
    size_t n = 0;
    for (const Signal& p : parts) n = std::max(n, p.size());
    Signal out(n);
    for (const Signal& p : parts)
        for (size_t i = 0; i < p.size(); ++i) out[i] += p[i];
    return out;
}

// Must round exactly as SampleCount does, or lengths worked out with it would no longer match the
// generated signals. It does not log.
size_t Synth::Length(float seconds) {
    return seconds >= 0.0f && seconds <= kMaxSeconds ? static_cast<size_t>(std::lround(static_cast<double>(seconds) * kSampleRate))
                                                     : 0;
}

std::shared_ptr<const AudioClip> Synth::ToClip(std::string name, Signal signal) {
    return AudioClip::Create(std::move(name), std::move(signal), 1, kSampleRate);
}

}  // namespace medley
