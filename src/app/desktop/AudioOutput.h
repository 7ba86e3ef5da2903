#pragma once
#include <SDL.h>

#include <memory>

namespace medley {

class AudioMixer;

// The sound card, fed from the scene's mixer on SDL's audio thread. Opening (SDL probes its
// drivers) and closing (SDL waits for its device-watching thread) each take longer than a frame,
// so both run on threads of their own and the game never waits for them.
class AudioOutput {
public:
    static constexpr int kSampleRate = 48000;

    AudioOutput() = default;
    ~AudioOutput() { Close(); }
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Starts opening the default device; when none opens, one log line and the game plays silent.
    void Open(AudioMixer& mixer);
    // Once this returns the mixer is never read again and may go; the device closes afterwards,
    // or not at all if the process ends first.
    void Close();

private:
    struct Device;
    std::shared_ptr<Device> device_;
};

}  // namespace medley
