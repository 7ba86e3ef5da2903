#include "game/content/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace medley {

namespace {

using Signal = Synth::Signal;
using Wave = Synth::Wave;
constexpr double kRate = Synth::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

size_t Samples(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }
float Seconds(size_t samples) { return static_cast<float>(static_cast<double>(samples) / kRate); }
float MidiHz(int note) { return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f); }

// Nearest frequency that fits a whole number of cycles into n samples, so a loop of it has no seam.
float LoopHz(float hz, size_t n) {
    const double cycles = std::max(1.0, std::round(hz * static_cast<double>(n) / kRate));
    return static_cast<float>(cycles * kRate / static_cast<double>(n));
}

// Exactly n samples, so loops built from Synth's second-based generators line up.
Signal Fit(Signal s, size_t n) {
    s.resize(n);
    return s;
}

void AddAt(Signal& out, const Signal& s, size_t at, float gain = 1.0f) {
    if (at >= out.size()) return;
    const size_t count = std::min(s.size(), out.size() - at);
    for (size_t i = 0; i < count; ++i) out[at + i] += gain * s[i];
}

Signal Normalize(Signal s, float peak) {
    float top = 0.0f;
    for (const float v : s) top = std::max(top, std::abs(v));
    return top > 0.0f ? Synth::Gain(std::move(s), peak / top) : s;
}

// One-pole filters: gentle, cheap and free of ringing, which is all these sounds need.
float PoleCoefficient(double hz) { return static_cast<float>(1.0 - std::exp(-kTwoPi * hz / kRate)); }

Signal LowPass(Signal s, float hz) {
    const float a = PoleCoefficient(hz);
    float y = 0.0f;
    for (float& v : s) v = y += a * (v - y);
    return s;
}

Signal HighPass(Signal s, float hz) {
    const float a = PoleCoefficient(hz);
    float low = 0.0f;
    for (float& v : s) {
        low += a * (v - low);
        v -= low;
    }
    return s;
}

Signal BandPass(Signal s, float lowHz, float highHz) {
    return HighPass(LowPass(LowPass(std::move(s), highHz), highHz), lowHz);
}

// Band-limited noise exactly n samples long whose end runs on into its start: the tail past n is
// cross-faded (equal power, the two halves being unrelated) into the head.
Signal SeamlessNoise(size_t n, float lowHz, float highHz, std::uint32_t seed) {
    const size_t preRoll = Samples(0.05);  // lets the filters settle before the loop begins
    const size_t fade = n / 8;
    Signal x =
        BandPass(Fit(Synth::Noise(Seconds(preRoll + n + fade), 1.0f, seed), preRoll + n + fade), lowHz, highHz);
    // In place, as the longest loops are seconds long: the head is written, the tail only read.
    for (size_t i = 0; i < fade; ++i) {
        const double w = 0.5 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(fade);
        x[preRoll + i] = static_cast<float>(x[preRoll + i] * std::sin(w) + x[preRoll + n + i] * std::cos(w));
    }
    x.erase(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(preRoll));
    x.resize(n);
    return x;
}

// Multiplies by 1 - depth + depth * sin^2, cycles whole swells over the signal: periodic, so a
// loop stays a loop. A rotating phasor stands in for a sine call per sample.
Signal Swell(Signal s, int cycles, float depth, double phase = 0.0) {
    const double step = kTwoPi * cycles / static_cast<double>(s.size());
    const double c = std::cos(step), sn = std::sin(step);
    double re = std::cos(kTwoPi * phase), im = std::sin(kTwoPi * phase);
    for (float& v : s) {
        // sin^2 of half the angle is (1 - cos) / 2.
        v *= static_cast<float>(1.0 - depth + depth * 0.5 * (1.0 - re));
        const double r = re * c - im * sn;
        im = re * sn + im * c;
        re = r;
    }
    return s;
}

// Rushing air: noise through a low-pass that opens to peakHz at peakAt (share of the length) and
// closes again, loudest at the same moment.
Signal Whoosh(float seconds, float fromHz, float peakHz, float toHz, float peakAt, std::uint32_t seed) {
    Signal s = Synth::Noise(seconds, 1.0f, seed);
    const double n = static_cast<double>(s.size());
    float y1 = 0.0f, y2 = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / n;
        const bool rising = t < peakAt;
        const double u = rising ? t / peakAt : (t - peakAt) / (1.0 - peakAt);
        const double hz = rising ? fromHz * std::pow(peakHz / fromHz, u) : peakHz * std::pow(toHz / peakHz, u);
        const float a = PoleCoefficient(hz);
        y1 += a * (s[i] - y1);
        y2 += a * (y1 - y2);
        s[i] = y2 * static_cast<float>(std::sin(0.5 * std::numbers::pi * (rising ? u : 1.0 + u)));
    }
    return Normalize(std::move(s), 0.7f);
}

// A pea whistle: a bright tone warbled by the pea, with breath under it.
Signal WhistleBlast(float seconds, std::uint32_t seed) {
    Signal s = Synth::Silence(seconds);
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = 2900.0 + 180.0 * std::sin(kTwoPi * 32.0 * t);
        phase += hz / kRate;
        s[i] = static_cast<float>(std::sin(kTwoPi * phase) + 0.25 * std::sin(2.0 * kTwoPi * phase));
    }
    Signal breath = Synth::Gain(BandPass(Synth::Noise(seconds, 1.0f, seed), 2000.0f, 6000.0f), 1.5f);
    return Synth::Envelope(Synth::Mix({s, breath}), 0.01f, 0.03f, 0.8f, 0.04f);
}

Signal Start() {
    return Normalize(Synth::Concat({WhistleBlast(0.12f, 11), Synth::Silence(0.06f), WhistleBlast(0.45f, 12)}), 0.8f);
}

// Bell-like note: the partial an octave up dies first.
Signal ChimeNote(float hz, float seconds) {
    const Signal body = Synth::Envelope(Synth::Tone(Wave::Sine, hz, seconds), 0.002f, seconds * 0.9f, 0.0f, 0.01f);
    const Signal shine =
        Synth::Envelope(Synth::Tone(Wave::Sine, 2.0f * hz, seconds, 0.35f), 0.002f, seconds * 0.4f, 0.0f, 0.01f);
    return Synth::Mix({body, shine});
}

Signal Coin() {
    Signal s = Synth::Silence(0.6f);
    AddAt(s, ChimeNote(MidiHz(83), 0.1f), 0);               // B5
    AddAt(s, ChimeNote(MidiHz(88), 0.52f), Samples(0.08));  // E6
    return Normalize(std::move(s), 0.7f);
}

Signal Button() {
    const Signal tick = Synth::Envelope(Synth::Tone(Wave::Sine, 1800.0f, 0.04f), 0.001f, 0.035f, 0.0f, 0.004f);
    const Signal snap =
        Synth::Envelope(HighPass(Synth::Noise(0.012f, 0.6f, 21), 3000.0f), 0.0005f, 0.01f, 0.0f, 0.001f);
    return Normalize(Synth::Mix({tick, snap}), 0.5f);
}

Signal JumpGymnastics() {
    // The springboard's twang under the rush of air.
    const Signal boing =
        Synth::Envelope(Synth::Glide(Wave::Triangle, 180.0f, 520.0f, 0.35f, 0.5f), 0.005f, 0.3f, 0.0f, 0.04f);
    return Normalize(Synth::Mix({boing, Whoosh(0.55f, 300.0f, 2500.0f, 700.0f, 0.45f, 33)}), 0.7f);
}

Signal Footstep(float hz, std::uint32_t seed) {
    const Signal thump = Synth::Envelope(Synth::Glide(Wave::Sine, hz, 55.0f, 0.08f), 0.002f, 0.07f, 0.0f, 0.008f);
    const Signal grit = Synth::Envelope(Normalize(LowPass(Synth::Noise(0.05f, 1.0f, seed), 2500.0f), 0.4f), 0.001f,
                                        0.04f, 0.0f, 0.005f);
    return Synth::Mix({thump, grit});
}

// Two strides; every sound dies away inside the loop, so the seam is silence meeting silence.
Signal Run() {
    Signal s(Samples(0.64));
    AddAt(s, Footstep(150.0f, 41), Samples(0.02));
    AddAt(s, Footstep(135.0f, 42), Samples(0.34));
    return Normalize(std::move(s), 0.6f);
}

Signal Splash(std::uint32_t seed) {
    return Synth::Envelope(Normalize(BandPass(Synth::Noise(0.3f, 1.0f, seed), 1200.0f, 5000.0f), 0.5f), 0.03f, 0.22f,
                           0.0f, 0.05f);
}

Signal Swim() {
    const size_t n = Samples(1.6);
    Signal s = Swell(Normalize(SeamlessNoise(n, 150.0f, 900.0f, 51), 0.35f), 2, 0.6f);
    AddAt(s, Splash(52), Samples(0.15));
    AddAt(s, Splash(53), Samples(0.95));
    return Normalize(std::move(s), 0.6f);
}

Signal Clack(std::uint32_t seed) {
    return Synth::Envelope(Normalize(BandPass(Synth::Noise(0.025f, 1.0f, seed), 800.0f, 4000.0f), 0.5f), 0.0005f, 0.02f,
                           0.0f, 0.003f);
}

// Wheels on concrete: rumble and a hum of whole cycles, with the board's clack at each joint.
Signal Skate() {
    const size_t n = Samples(1.2);
    Signal s = Normalize(SeamlessNoise(n, 40.0f, 350.0f, 61), 0.35f);
    AddAt(s, Fit(Synth::Tone(Wave::Sine, LoopHz(70.0f, n), Seconds(n), 0.12f), n), 0);
    AddAt(s, Fit(Synth::Tone(Wave::Sine, LoopHz(140.0f, n), Seconds(n), 0.05f), n), 0);
    AddAt(s, Clack(62), Samples(0.25));
    AddAt(s, Clack(63), Samples(0.85));
    return Normalize(std::move(s), 0.6f);
}

// Many voices far off: two bands of noise swelling out of step with each other.
Signal Crowd() {
    const size_t n = Samples(4.0);
    // Summed into the first band rather than mixed into a third buffer: the clip is 4 s long.
    Signal s = Normalize(Swell(SeamlessNoise(n, 200.0f, 1000.0f, 71), 2, 0.4f), 1.0f);
    AddAt(s, Swell(Normalize(SeamlessNoise(n, 600.0f, 2800.0f, 72), 0.5f), 3, 0.7f, 0.3), 0);
    return Normalize(std::move(s), 0.5f);
}

// A bouncy tune in C over I-V-vi-IV, twice, at 160 beats a minute: 8 bars, 12 s.
constexpr size_t kEighth = 9000;  // 0.1875 s
constexpr size_t kBar = 8 * kEighth;
constexpr int kBars = 8;
constexpr size_t kMusicFrames = kBar * kBars;

std::vector<std::int16_t> Music() {
    // Melody in eighths (MIDI notes, 0 rests).
    constexpr int kMelody[kBars][8] = {
        {76, 76, 79, 76, 72, 74, 76, 0},  // C
        {74, 74, 79, 74, 71, 72, 74, 0},  // G
        {72, 72, 76, 72, 69, 71, 72, 0},  // Am
        {72, 74, 76, 77, 76, 74, 72, 0},  // F
        {79, 79, 76, 79, 84, 0, 79, 0},   // C
        {79, 77, 74, 77, 83, 0, 79, 0},   // G
        {76, 76, 72, 76, 81, 0, 76, 0},   // Am
        {77, 76, 74, 72, 74, 0, 72, 0},   // F, falling home to the C that opens the loop
    };
    // Chord of each bar: bass root and the triad played as off-beat stabs.
    constexpr int kRoot[kBars] = {36, 43, 45, 41, 36, 43, 45, 41};
    constexpr int kTriad[kBars][3] = {{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69},
                                      {60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69}};

    // Each pitch is rendered once per voice and then laid down wherever it falls.
    const float eighth = Seconds(kEighth);
    std::map<int, Signal> lead, stab, bass;
    const auto leadNote = [&](int m) -> const Signal& {
        auto [it, made] = lead.try_emplace(m);
        if (made) {
            const float hz = MidiHz(m);
            it->second = Synth::Envelope(Synth::Mix({Synth::Tone(Wave::Triangle, hz, eighth * 0.92f, 0.22f),
                                                     Synth::Tone(Wave::Square, hz, eighth * 0.92f, 0.04f)}),
                                         0.004f, 0.06f, 0.6f, 0.03f);
        }
        return it->second;
    };
    const auto stabNote = [&](int m) -> const Signal& {
        auto [it, made] = stab.try_emplace(m);
        if (made)
            it->second =
                Synth::Envelope(Synth::Tone(Wave::Triangle, MidiHz(m), 0.11f, 0.05f), 0.003f, 0.05f, 0.4f, 0.03f);
        return it->second;
    };
    const auto bassNote = [&](int m) -> const Signal& {
        auto [it, made] = bass.try_emplace(m);
        if (made) {
            const float hz = MidiHz(m);
            it->second = Synth::Envelope(
                Synth::Mix({Synth::Tone(Wave::Triangle, hz, 0.3f, 0.3f), Synth::Tone(Wave::Sine, hz, 0.3f, 0.15f)}),
                0.005f, 0.1f, 0.5f, 0.06f);
        }
        return it->second;
    };
    const Signal kick =
        Synth::Envelope(Synth::Glide(Wave::Sine, 150.0f, 45.0f, 0.12f, 0.5f), 0.002f, 0.11f, 0.0f, 0.008f);
    const Signal hat = Synth::Envelope(Normalize(HighPass(Synth::Noise(0.03f, 1.0f, 81), 6000.0f), 0.06f), 0.0005f,
                                       0.028f, 0.0f, 0.002f);

    // Every note that sounds within the window starting at `from`, added in the same order for
    // each sample whichever window it falls in.
    const auto lay = [&](Signal& window, size_t from) {
        const auto add = [&](const Signal& note, size_t t) {
            if (t + note.size() <= from || t >= from + window.size()) return;
            const size_t skip = t < from ? from - t : 0;
            const size_t at = t + skip - from;
            const size_t count = std::min(note.size() - skip, window.size() - at);
            for (size_t i = 0; i < count; ++i) window[at + i] += note[skip + i];
        };
        for (int bar = 0; bar < kBars; ++bar) {
            const size_t at = static_cast<size_t>(bar) * kBar;
            for (int e = 0; e < 8; ++e) {
                const size_t t = at + static_cast<size_t>(e) * kEighth;
                if (const int m = kMelody[bar][e]) add(leadNote(m), t);
                if (e % 2 == 1) {
                    add(hat, t);
                    for (const int c : kTriad[bar]) add(stabNote(c), t);
                }
            }
            // Oom-pah bass: root, octave, fifth, octave; the kick on one and three.
            constexpr int kBassStep[4] = {0, 12, 7, 12};
            for (int beat = 0; beat < 4; ++beat) {
                const size_t t = at + static_cast<size_t>(beat) * 2 * kEighth;
                add(bassNote(kRoot[bar] + kBassStep[beat]), t);
                if (beat % 2 == 0) add(kick, t);
            }
        }
    };
    // A bar at a time, twice: once for the loudest sample, then into the clip's 16-bit samples,
    // so the whole tune is never held in floats as well.
    Signal window(kBar);
    float top = 0.0f;
    for (size_t from = 0; from < kMusicFrames; from += kBar) {
        std::fill(window.begin(), window.end(), 0.0f);
        lay(window, from);
        for (const float v : window) top = std::max(top, std::abs(v));
    }
    const float gain = top > 0.0f ? 0.7f / top : 1.0f;
    std::vector<std::int16_t> pcm(kMusicFrames);
    for (size_t from = 0; from < kMusicFrames; from += kBar) {
        std::fill(window.begin(), window.end(), 0.0f);
        lay(window, from);
        for (size_t i = 0; i < kBar; ++i) pcm[from + i] = AudioClip::Quantize(window[i] * gain);
    }
    return pcm;
}

size_t L(float seconds) { return Synth::Length(seconds); }

// Each clip with its length, known before its samples are made, so a run that plays nothing makes
// none (GameSoundsTest checks every length against what its recipe makes).
GameSounds::ClipMap Build() {
    struct Recipe {
        std::string_view name;
        size_t frames;
        Signal (*make)();
    };
    const Recipe recipes[] = {
        {GameSounds::kStart, L(0.12f) + L(0.06f) + L(0.45f), Start},
        {GameSounds::kCoin, L(0.6f), Coin},
        {GameSounds::kButton, L(0.04f), Button},
        {GameSounds::kJumpAir, L(0.45f), [] { return Whoosh(0.45f, 400.0f, 3000.0f, 900.0f, 0.35f, 31); }},
        {GameSounds::kJumpObstacle, L(0.3f), [] { return Whoosh(0.3f, 600.0f, 3500.0f, 1200.0f, 0.3f, 32); }},
        {GameSounds::kJumpGymnastics, L(0.55f), JumpGymnastics},
        {GameSounds::kRun, Samples(0.64), Run},
        {GameSounds::kSwim, Samples(1.6), Swim},
        {GameSounds::kSkate, Samples(1.2), Skate},
        {GameSounds::kCrowd, Samples(4.0), Crowd},
    };
    GameSounds::ClipMap clips;
    for (const Recipe& r : recipes)
        clips.emplace(r.name, AudioClip::Deferred(std::string(r.name), static_cast<int>(r.frames), r.make, Synth::kSampleRate));
    clips.emplace(GameSounds::kMusic, AudioClip::DeferredPcm(std::string(GameSounds::kMusic),
                                                             static_cast<int>(kMusicFrames), Music, Synth::kSampleRate));
    return clips;
}

}  // namespace

const GameSounds::ClipMap& GameSounds::Clips() {
    static const GameSounds::ClipMap clips = Build();
    return clips;
}

const GameSounds::ClipMap& GameSounds::All() {
    for (const auto& [name, clip] : Clips()) clip->pcm();
    return Clips();
}

std::shared_ptr<const AudioClip> GameSounds::Get(std::string_view name) {
    const ClipMap& clips = Clips();
    if (const auto it = clips.find(name); it != clips.end()) return it->second;
    Log::Debug("GameSounds: no sound named " + std::string(name));
    return nullptr;
}

}  // namespace medley
