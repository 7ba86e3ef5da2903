#include "app/desktop/AudioOutput.h"

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace medley {

bool AudioOutput::Open(AudioMixer& mixer) {
    Close();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Debug(std::string("no audio (") + SDL_GetError() + "); playing silent");
        return false;
    }
    mixer_ = &mixer;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioOutput::Fill;
    want.userdata = this;
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts, so the mixer always renders 48 kHz stereo float.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device_ == 0) {
        Log::Debug(std::string("no audio device (") + SDL_GetError() + "); playing silent");
        mixer_ = nullptr;
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::Close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    mixer_ = nullptr;
}

void AudioOutput::Fill(void* self, Uint8* stream, int bytes) {
    auto* out = static_cast<AudioOutput*>(self);
    auto* samples = reinterpret_cast<float*>(stream);
    out->mixer_->Render(samples, bytes / static_cast<int>(2 * sizeof(float)), kSampleRate);
}

}  // namespace medley
