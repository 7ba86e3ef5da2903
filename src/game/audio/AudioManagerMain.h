#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/audio/ClipsRandom.h"
#include "game/audio/SoundClips.h"
#include "game/core/SaveKeys.h"

namespace medley {

class AudioMixerGroup;

// Plays the game's sounds by name, switches the music and holds the global audio switches. The
// first one made lives for the whole run; the copy each reloaded scene brings removes itself, so
// the first scene's lists stay in force.
class AudioManagerMain : public Component {
public:
    static inline Ref<AudioManagerMain> instance;
    // The store's music switch (1: off), which every start of the music obeys.
    static constexpr const char* kMusicOffKey = SaveKeys::kMusicOff;

    // Scene settings.
    bool musicMuted = false;
    std::vector<SoundClips> soundClips;
    std::vector<ClipsRandom> clipsRandom;
    // Plays the loose clips callers hand in.
    Ref<AudioSource> effectsSource;
    // The background music; expected to play when enabled and to loop.
    Ref<AudioSource> musicSource;
    float lowPitchRange = 0.95f;
    float highPitchRange = 1.05f;
    AudioMixerGroup* normalMixer = nullptr;
    AudioMixerGroup* lowMixer = nullptr;
    bool sfxDisabled = false;

    void Awake() override;

    void Play(const std::string& name);
    void PlayRandomized(const std::string& name);
    void StopSound(const std::string& name);

    // Does nothing while the stored music switch says off: the game starts the music at every
    // scene start and race end without asking.
    void PlayMainMusic();
    void StopMainMusic();
    void MusicButtonPressed();
    // Whether the music is sounding now (not merely switched on).
    bool MusicIsPlaying() const;

    void SetLowMixer();
    void SetnormalMixer();
    void DisableAudioLisner();
    void EnableAudioLisner();
    void DisableSFX() { sfxDisabled = true; }
    void EnableSFX() { sfxDisabled = false; }

    void PlaySingle(std::shared_ptr<const AudioClip> clip);
    bool EffectSourceIsPlaying() const;
    void RandomizeSFX(const std::vector<std::shared_ptr<const AudioClip>>& clips);

private:
    SoundClips* FindSound(const std::string& name);
    ClipsRandom* FindRandom(const std::string& name);
    // Null, with a log line naming the operation, when the scene gave no source.
    AudioSource* Effects(const char* operation) const;
    AudioSource* Music(const char* operation) const;
};

}  // namespace medley
