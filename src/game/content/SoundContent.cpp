#include "game/content/SoundContent.h"

#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/audio/AudioManagerMain.h"
#include "game/content/GameSounds.h"

namespace medley {

namespace {

// The music sits under the race sounds; the low route ducks it further when something needs the ear.
constexpr float kMusicVolume = 0.5f;
constexpr float kLowMusicDb = -12.0f;

SoundClips Named(std::string_view name, float volume) {
    SoundClips s;
    s.clip = GameSounds::Get(name);
    s.clipName = std::string(name);
    s.Volume = volume;
    return s;
}

}  // namespace

void AddSoundManager(Scene& scene) {
    AudioMixer& mixer = scene.System<AudioSystem>().mixer();
    // Found again, not made twice, when a reloaded scene asks.
    AudioMixerGroup& normal = mixer.Group("Music");
    AudioMixerGroup& low = mixer.Group("MusicLow");
    low.SetVolumeDb(kLowMusicDb);

    GameObject& root = scene.CreateObject("AudioManagerMain");
    // First on the object: a reloaded copy removes itself before its sources could wake.
    AudioManagerMain& manager = root.AddComponent<AudioManagerMain>();
    manager.soundClips = {Named(GameSounds::kStart, 0.9f), Named(GameSounds::kCoin, 0.8f),
                          Named(GameSounds::kButton, 0.6f)};
    // The three jump whooshes as one group, for animation events that want a varied whoosh.
    ClipsRandom whoosh;
    whoosh.clipName = "whoosh";
    whoosh.Volume = 0.8f;
    whoosh.clips = {GameSounds::Get(GameSounds::kJumpAir), GameSounds::Get(GameSounds::kJumpObstacle),
                    GameSounds::Get(GameSounds::kJumpGymnastics)};
    manager.clipsRandom = {whoosh};
    manager.normalMixer = &normal;
    manager.lowMixer = &low;

    AudioSource& music = scene.CreateObject("Music", &root.transform()).AddComponent<AudioSource>();
    music.clip = GameSounds::Get(GameSounds::kMusic);
    music.loop = true;
    music.playOnAwake = true;
    music.volume = kMusicVolume;
    music.outputGroup = &normal;
    // Silent until the game asks for music on the first frame (enabling it starts it).
    music.SetEnabled(false);
    manager.musicSource = music;

    AudioSource& effects = scene.CreateObject("Effects", &root.transform()).AddComponent<AudioSource>();
    effects.playOnAwake = false;
    manager.effectsSource = effects;
}

}  // namespace medley
