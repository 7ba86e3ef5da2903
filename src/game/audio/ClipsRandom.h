#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

namespace medley {

// One named group of interchangeable sounds; each play picks one of them.
struct ClipsRandom {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    std::string clipName;
    float Volume = 1.0f;
    // Made by the sound manager at creation; its clip is set at each play.
    Ref<AudioSource> audioSource;
};

}  // namespace medley
