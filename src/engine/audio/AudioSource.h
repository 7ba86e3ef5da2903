#pragma once
#include <memory>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace medley {

class AudioMixerGroup;
class AudioSystem;

// Plays clips into the scene's mixer. The settings are plain fields; changes reach the voices
// already playing at the end of the frame's updates.
//
// isPlaying() is about the main clip only (a one-shot neither counts nor is cut by Play); use
// oneShotCount() for those. Stop(), disabling the source or deactivating its object silences
// both. Without an audio device, playback follows the game's unscaled time; see AudioMixer.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    // 0..1; out-of-range values are clamped with a log line.
    float volume = 1.0f;
    // Playback rate, above 0 (clamped to [kMinPitch, kMaxPitch]); one-shots follow it too.
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    // Plays the clip each time the source becomes active and enabled.
    bool playOnAwake = true;
    // The master group of the scene's mixer when null.
    AudioMixerGroup* outputGroup = nullptr;

    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 16.0f;

    // Starts the clip from its beginning, restarting it when already playing.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Holds the clip and the one-shots where they are; Play restarts, UnPause resumes.
    void Pause();
    void UnPause();
    // Plays clip once over whatever the source plays, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    int oneShotCount() const;
    // Seconds into the main clip.
    float time() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    AudioMixer& mixer();
    bool CanPlay(const char* operation);
    AudioMixer::VoiceSettings Settings();
    // Called by the system once a frame.
    void PushSettings();

    AudioSystem* system_ = nullptr;
    bool paused_ = false;
    // The settings the mixer last had for this source's voices; none since a voice started.
    std::optional<AudioMixer::VoiceSettings> pushed_;
    bool volumeWarned_ = false;
    bool pitchWarned_ = false;
};

}  // namespace medley
