#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

namespace medley {

// One named sound with a source of its own, so that replaying it restarts it instead of layering.
struct SoundClips {
    std::shared_ptr<const AudioClip> clip;
    std::string clipName;
    float Volume = 1.0f;
    // Made by the sound manager at creation; not a setting.
    Ref<AudioSource> audioSource;
};

}  // namespace medley
