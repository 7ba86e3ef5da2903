/*
 * Once a frame, passes the settings of the live sources to the mixer, moves the mixer's clock on
 * and checks the listener's volume.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace medley {

void AudioSystem::Unregister(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::AfterUpdate() {
    for (AudioSource* s : sources_)
        if (s->isActiveAndEnabled()) s->PushSettings();
    mixer_.AdvanceFrame(Time::unscaledDeltaTime(), Time::frameCount());
    CheckListener();
}

void AudioSystem::CheckListener() {
    const float v = AudioListener::volume;
    // Negated so that NaN counts as bad; the stored flag keeps a lasting bad value to one log
    // line.
    const bool bad = !(v >= 0.0f && v <= 1.0f);
    if (bad && !listenerWarned_)
        Log::Debug("AudioListener: volume " + std::to_string(v) + " is outside 0..1; it is clamped");
    listenerWarned_ = bad;
}

}  // namespace medley
