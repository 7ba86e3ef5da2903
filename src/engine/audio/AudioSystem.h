#pragma once
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/SceneSystem.h"

namespace medley {

class AudioSource;
class Scene;

// The scene's mixer and the once-a-frame upkeep of its sources. A front-end takes mixer() on the
// main thread and renders it from its audio thread for as long as the scene lives.
class AudioSystem : public SceneSystem {
public:
    explicit AudioSystem(Scene&) {}

    AudioMixer& mixer() { return mixer_; }

    // Source settings reach their voices, then the frame clock moves (unscaled time: audio does
    // not slow down with the game).
    void AfterUpdate() override;

private:
    friend class AudioSource;
    void Register(AudioSource& source) { sources_.push_back(&source); }
    void Unregister(AudioSource& source);
    void CheckListener();

    AudioMixer mixer_;
    std::vector<AudioSource*> sources_;
    bool listenerWarned_ = false;
};

}  // namespace medley
