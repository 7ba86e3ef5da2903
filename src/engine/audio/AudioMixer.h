#pragma once
#include <array>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLimiter.h"
#include "engine/audio/AudioMixerGroup.h"

namespace medley {

// The software mixer: a fixed table of voices (one per playing clip) that Render sums into a
// stereo buffer. A front-end calls Render from its audio thread; everything else is game thread.
//
// The play clock: until the first Render, voices advance by the game's unscaled frame time
// (AdvanceFrame), so headless runs and tests see sounds end after their length. From the first
// Render on, voices advance only as they are rendered, so what the game reads is what was heard.
class AudioMixer {
public:
    static constexpr int kMaxVoices = 128;
    // Voices are keyed by whoever started them (an AudioSource).
    using Owner = const void*;

    struct VoiceSettings {
        // Source volume times group gain; the listener volume is applied at render.
        float gain = 1.0f;
        // Playback rate; resampled by linear interpolation.
        float pitch = 1.0f;
        bool loop = false;
    };

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Groups (game thread). Every other group descends from the master.
    AudioMixerGroup& master() { return groups_.front(); }
    // The group of that name, made under parent (the master when null) on first use, so that a
    // reloaded scene finds the groups it made before.
    AudioMixerGroup& Group(std::string_view name, AudioMixerGroup* parent = nullptr);
    AudioMixerGroup* FindGroup(std::string_view name);
    // False, with a log line, when there is no group of that name.
    bool SetVolumeDb(std::string_view group, float db);

    // The loudest sample the mix ever gives out, a little under full scale: converters and
    // phone speakers distort before 1.0 and a clipped sum clicks.
    static constexpr float kCeiling = 0.9f;
    // How long the limiter takes to let the level back up after a loud moment.
    static constexpr float kReleaseSeconds = 0.08f;

    // Audio thread. Fills frames of interleaved stereo at sampleRate with every playing voice,
    // held under kCeiling by a limiter on the sum (AudioLimiter): a mix that stays under it passes
    // unchanged. Takes a short lock and allocates nothing.
    void Render(float* interleavedStereo, int frames, int sampleRate);
    bool deviceDriven() const { return deviceDriven_; }

    // Voices (game thread; AudioSource is the usual caller). A voice started in a frame starts
    // advancing with the next frame. The main voice of an owner restarts when started again;
    // one-shots are never looped. False, with a log line, when every voice is busy.
    bool Start(Owner owner, bool oneShot, std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
               float volumeScale, long frame);
    void Stop(Owner owner);
    void SetPaused(Owner owner, bool paused);
    // New source settings for every voice of the owner; loop reaches the main voice only.
    void Update(Owner owner, const VoiceSettings& settings);
    bool IsPlaying(Owner owner) const;
    int OneShotCount(Owner owner) const;
    // Seconds into the main voice's clip, 0 when none.
    float MainTime(Owner owner) const;
    int activeVoiceCount() const;

    // Game thread, once a frame: advances voices by seconds while no device renders, frees the
    // voices that ended (so clips are never freed on the audio thread) and logs bad Render calls.
    void AdvanceFrame(double seconds, long frame);

private:
    struct Voice {
        Owner owner = nullptr;
        std::shared_ptr<const AudioClip> clip;
        double cursor = 0.0;  // in clip frames
        float gain = 1.0f;
        float volumeScale = 1.0f;
        float pitch = 1.0f;
        long startFrame = 0;
        bool oneShot = false;
        bool loop = false;
        bool paused = false;
        bool finished = false;
    };

    static void MixVoice(Voice& v, float* out, int frames, int sampleRate, float listener);
    // Moves the cursor by clipFrames, wrapping or finishing at the end.
    static void Skip(Voice& v, double clipFrames);
    const Voice* MainVoice(Owner owner) const;
    void ReportRenderErrors();

    std::deque<AudioMixerGroup> groups_;
    AudioLimiter limiter_{kCeiling, kReleaseSeconds};  // audio thread only
    mutable std::mutex mutex_;
    std::array<Voice, kMaxVoices> voices_{};
    std::atomic<bool> deviceDriven_{false};
    std::atomic<int> badRenderCalls_{0};
    std::atomic<int> badRenderFrames_{0};
    std::atomic<int> badRenderRate_{0};
};

}  // namespace medley
