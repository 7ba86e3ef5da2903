#pragma once
#include <SDL.h>

namespace medley {

class AudioMixer;

// The sound card, fed from the scene's mixer on SDL's audio thread.
class AudioOutput {
public:
    static constexpr int kSampleRate = 48000;

    AudioOutput() = default;
    ~AudioOutput() { Close(); }
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // False, with one log line, when no device opens; the game then plays silent. The mixer must
    // outlive Close.
    bool Open(AudioMixer& mixer);
    void Close();

private:
    static void Fill(void* self, Uint8* stream, int bytes);

    AudioMixer* mixer_ = nullptr;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace medley
