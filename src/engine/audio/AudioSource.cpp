/*
 * Turns a source's public fields into calls on the scene's mixer, which knows the voices by the
 * source's own address. The audio system is looked up and registered with on first need; system_
 * is null until then, and the queries and stops do without it. Play and PlayOneShot hand over the
 * current settings as a voice starts, and PushSettings carries later field changes to the voices
 * once a frame.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace medley {

// The system holds a raw pointer to this source and the mixer uses it as a key, so both must let
// go before the memory does.
AudioSource::~AudioSource() {
    if (!system_) return;
    system_->mixer().Stop(this);
    system_->Unregister(*this);
}

AudioMixer& AudioSource::mixer() {
    if (!system_) {
        system_ = &scene().System<AudioSystem>();
        system_->Register(*this);
    }
    return system_->mixer();
}

void AudioSource::Awake() { mixer(); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::CanPlay(const char* operation) {
    if (isActiveAndEnabled()) return true;
    Log::Debug(std::string("AudioSource.") + operation + ": " + gameObject().name +
               " is not active and enabled; nothing plays");
    return false;
}

AudioMixer::VoiceSettings AudioSource::Settings() {
    // std::clamp would let NaN through, so it is replaced first: by silence here, by normal speed
    // for the pitch below. NaN also differs from itself, so the comparison that follows reports it
    // too.
    const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (v != volume && !volumeWarned_)
        Log::Debug("AudioSource on " + gameObject().name + ": volume " + std::to_string(volume) +
                   " is outside 0..1; using " + std::to_string(v));
    // Holds whether the value is bad now: a bad volume is logged once rather than every frame, and
    // again only after it has been good in between.
    volumeWarned_ = v != volume;
    const float p = std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
    if (p != pitch && !pitchWarned_)
        Log::Debug("AudioSource on " + gameObject().name + ": pitch " + std::to_string(pitch) +
                   " is outside its range; using " + std::to_string(p));
    pitchWarned_ = p != pitch;
    const float group = outputGroup ? outputGroup->gain() : mixer().master().gain();
    // Volume 0.5 in a group with gain 0.5 gives 0.25. Muting only zeroes the gain; it does not
    // stop the voice.
    return {mute ? 0.0f : v * group, p, loop};
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!clip) {
        Log::Debug("AudioSource.Play: " + gameObject().name + " has no clip");
        return;
    }
    paused_ = false;
    AudioMixer& m = mixer();
    m.SetPaused(this, false);
    // With no earlier push to compare against, the next PushSettings sends the settings even if
    // they have not changed.
    pushed_.reset();
    m.Start(this, false, clip, Settings(), 1.0f, Time::frameCount());
}

void AudioSource::Stop() {
    paused_ = false;
    if (system_) system_->mixer().Stop(this);
}

void AudioSource::Pause() {
    paused_ = true;
    if (system_) system_->mixer().SetPaused(this, true);
}

void AudioSource::UnPause() {
    paused_ = false;
    if (system_) system_->mixer().SetPaused(this, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!oneShot) {
        Log::Debug("AudioSource.PlayOneShot: no clip given on " + gameObject().name);
        return;
    }
    // Negated so that NaN fails the test along with negative values. There is no upper limit here.
    if (!(volumeScale >= 0.0f)) {
        Log::Debug("AudioSource.PlayOneShot: volume scale " + std::to_string(volumeScale) + " on " +
                   gameObject().name + " is not a level; using 0");
        volumeScale = 0.0f;
    }
    pushed_.reset();
    mixer().Start(this, true, std::move(oneShot), Settings(), volumeScale, Time::frameCount());
}

bool AudioSource::isPlaying() const { return system_ && system_->mixer().IsPlaying(this); }

int AudioSource::oneShotCount() const { return system_ ? system_->mixer().OneShotCount(this) : 0; }

float AudioSource::time() const { return system_ ? system_->mixer().MainTime(this) : 0.0f; }

void AudioSource::PushSettings() {
    const AudioMixer::VoiceSettings s = Settings();
    // The voices hold what was pushed last, or what they started with after it: a push that
    // changes nothing is skipped (most sources, most frames).
    if (pushed_ && pushed_->gain == s.gain && pushed_->pitch == s.pitch && pushed_->loop == s.loop) return;
    // system_ needs no null check: the system calls this only for sources in its list, and mixer()
    // sets the pointer before joining it.
    system_->mixer().Update(this, s);
    pushed_ = s;
}

}  // namespace medley
