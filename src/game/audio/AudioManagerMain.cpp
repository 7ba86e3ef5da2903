/*
 * Plays named sounds, random picks from named sets, one-off effects and the main music through
 * audio sources. Awake settles which copy is the single instance and gives each record in the two
 * lists its own source, so the lists must be filled before it runs. The play calls look a record
 * up by name and drive its source, while the one-off effects share effectsSource and the music has
 * musicSource. A missing name or source is logged and the call does nothing.
 */
#include "game/audio/AudioManagerMain.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/store/Storage.h"
#include "game/core/RaceEvents.h"
#include "game/core/SavedProgress.h"

namespace medley {

namespace {

// The source is added to the manager's own object, so it lasts as long as the manager does.
AudioSource& AddQuietSource(GameObject& owner, float volume) {
    AudioSource& source = owner.AddComponent<AudioSource>();
    // Named sounds play only when asked for.
    source.playOnAwake = false;
    source.volume = volume;
    return source;
}

// A record whose source was never made (the lists were filled after creation) cannot play.
AudioSource* SourceOf(const Ref<AudioSource>& source, const std::string& name) {
    if (!source) Log::Debug("Sound " + name + " has no audio source; the lists were set after creation");
    return source.get();
}

}  // namespace

void AudioManagerMain::Awake() {
    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
        // The survivor's lists stay in force; this copy's sources are never made.
        scene().Destroy(gameObject());
        // Leaves before any source is added, so a second copy cannot double the sounds while it
        // waits to be destroyed.
        return;
    }
    // Only the instance gets this far, so one manager and its sources are carried from scene to
    // scene.
    scene().DontDestroyOnLoad(gameObject());
    for (SoundClips& s : soundClips) {
        AudioSource& source = AddQuietSource(gameObject(), s.Volume);
        source.clip = s.clip;
        s.audioSource = source;
    }
    // No clip is set here; PlayRandomized chooses one each time.
    for (ClipsRandom& r : clipsRandom) r.audioSource = AddQuietSource(gameObject(), r.Volume);
}

// With duplicate names the first record wins. The pointer leads into soundClips itself, so it must
// not be kept across a change to that list.
SoundClips* AudioManagerMain::FindSound(const std::string& name) {
    for (SoundClips& s : soundClips)
        if (s.clipName == name) return &s;
    Log::Debug("Sound " + name + " not Found");
    return nullptr;
}

ClipsRandom* AudioManagerMain::FindRandom(const std::string& name) {
    for (ClipsRandom& r : clipsRandom)
        if (r.clipName == name) return &r;
    Log::Debug("Sound " + name + " not Found");
    return nullptr;
}

// operation only names the caller in the log. Callers must check for null.
AudioSource* AudioManagerMain::Effects(const char* operation) const {
    if (!effectsSource) Log::Debug(std::string("AudioManagerMain.") + operation + ": no effects source in the scene");
    return effectsSource.get();
}

AudioSource* AudioManagerMain::Music(const char* operation) const {
    if (!musicSource) Log::Debug(std::string("AudioManagerMain.") + operation + ": no music source in the scene");
    return musicSource.get();
}

void AudioManagerMain::Play(const std::string& name) {
    if (sfxDisabled) return;
    SoundClips* s = FindSound(name);
    if (!s) return;
    if (AudioSource* source = SourceOf(s->audioSource, name)) {
        source->Play();
        // Sent only once the sound has been started, so a muted, unknown or sourceless sound gives
        // no event.
        RaceEvents::Emit("sound", [&] { return RaceEvents::Fields{{"name", name}}; });
    }
}

void AudioManagerMain::PlayRandomized(const std::string& name) {
    if (sfxDisabled) return;
    ClipsRandom* r = FindRandom(name);
    if (!r) return;
    AudioSource* source = SourceOf(r->audioSource, name);
    if (!source) return;
    // Checked before the draw, since an empty set has no index to choose.
    if (r->clips.empty()) {
        Log::Debug("Sound " + name + " has no clips to choose from");
        return;
    }
    // Three clips give Range(0, 3), so indexing relies on the upper bound being left out.
    source->clip = r->clips[static_cast<size_t>(Random::Range(0, static_cast<int>(r->clips.size())))];
    source->Play();
}

// Does not look at sfxDisabled, so a sound begun before effects were switched off can still be
// stopped. It searches soundClips only, not the random sets.
void AudioManagerMain::StopSound(const std::string& name) {
    SoundClips* s = FindSound(name);
    if (!s) return;
    if (AudioSource* source = SourceOf(s->audioSource, name)) source->Stop();
}

void AudioManagerMain::PlayMainMusic() {
    // Only a saved 1 keeps the music off; with 0 as the fallback, a player who never chose hears
    // it.
    if (SavedProgress::ReadNumber(Storage::store(), kMusicOffKey, 0) == 1) return;
    // Music is switched by enabling and disabling its source, not by Play and Stop calls.
    if (AudioSource* music = Music("PlayMainMusic")) music->SetEnabled(true);
}

void AudioManagerMain::StopMainMusic() {
    if (AudioSource* music = Music("StopMainMusic")) music->SetEnabled(false);
}

void AudioManagerMain::MusicButtonPressed() {
    Play("button");
    // Flipped after the button sound, which follows sfxDisabled and not this flag. Switching back
    // on still goes through the saved setting in PlayMainMusic.
    musicMuted = !musicMuted;
    if (musicMuted) StopMainMusic();
    else PlayMainMusic();
}

bool AudioManagerMain::MusicIsPlaying() const { return musicSource && musicSource->isPlaying(); }

void AudioManagerMain::SetLowMixer() {
    // Only the routing changes; the source's own volume and enabled state are left alone.
    if (AudioSource* music = Music("SetLowMixer")) music->outputGroup = lowMixer;
}

void AudioManagerMain::SetnormalMixer() {
    if (AudioSource* music = Music("SetnormalMixer")) music->outputGroup = normalMixer;
}

// Works on the listener's static volume, so the volumes set on the separate sources survive until
// EnableAudioLisner.
void AudioManagerMain::DisableAudioLisner() { AudioListener::volume = 0.0f; }

void AudioManagerMain::EnableAudioLisner() { AudioListener::volume = 1.0f; }

void AudioManagerMain::PlaySingle(std::shared_ptr<const AudioClip> clip) {
    if (sfxDisabled) return;
    if (AudioSource* effects = Effects("PlaySingle")) effects->PlayOneShot(std::move(clip));
}

bool AudioManagerMain::EffectSourceIsPlaying() const { return effectsSource && effectsSource->isPlaying(); }

void AudioManagerMain::RandomizeSFX(const std::vector<std::shared_ptr<const AudioClip>>& clips) {
    if (clips.empty()) {
        Log::Debug("AudioManagerMain.RandomizeSFX: no clips to choose from");
        return;
    }
    AudioSource* effects = Effects("RandomizeSFX");
    if (!effects) return;
    const size_t r = static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())));
    // Pitch and clip are set before Play so that this playback uses them. Both stay on the shared
    // effects source afterwards.
    effects->pitch = Random::Range(lowPitchRange, highPitchRange);
    effects->clip = clips[r];
    effects->Play();
}

}  // namespace medley
