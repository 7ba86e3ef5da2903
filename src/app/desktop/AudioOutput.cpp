#include "app/desktop/AudioOutput.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace medley {

// Shared by the game, the opening and closing threads and SDL's callback, so that whichever of
// them is last frees it.
struct AudioOutput::Device {
    std::mutex mixing;  // held while the mixer renders; Close takes it to let go of the mixer
    AudioMixer* mixer = nullptr;
    SDL_AudioDeviceID id = 0;
    std::thread opening;

    static void Fill(void* self, Uint8* stream, int bytes) {
        auto& d = *static_cast<Device*>(self);
        auto* samples = reinterpret_cast<float*>(stream);
        const int frames = bytes / static_cast<int>(2 * sizeof(float));
        const std::lock_guard lock(d.mixing);
        if (d.mixer) d.mixer->Render(samples, frames, kSampleRate);
        else std::fill(samples, samples + 2 * frames, 0.0f);
    }

    void OpenNow() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Debug(std::string("no audio (") + SDL_GetError() + "); playing silent");
            return;
        }
        SDL_AudioSpec want{};
        want.freq = kSampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &Device::Fill;
        want.userdata = this;
        SDL_AudioSpec got{};
        // No changes allowed: SDL converts, so the mixer always renders 48 kHz stereo float.
        id = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
        if (id == 0) {
            Log::Debug(std::string("no audio device (") + SDL_GetError() + "); playing silent");
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        SDL_PauseAudioDevice(id, 0);
    }

    void CloseNow() {
        if (opening.joinable()) opening.join();
        if (id == 0) return;
        SDL_CloseAudioDevice(id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

void AudioOutput::Open(AudioMixer& mixer) {
    Close();
    device_ = std::make_shared<Device>();
    device_->mixer = &mixer;
    // SDL keeps per-thread state (its error text) for threads it did not start until told to let go.
    device_->opening = std::thread([d = device_] {
        d->OpenNow();
        SDL_TLSCleanup();
    });
}

void AudioOutput::Close() {
    if (!device_) return;
    {
        const std::lock_guard lock(device_->mixing);
        device_->mixer = nullptr;
    }
    // Not joined: at quit the process may end before SDL has let go of the device, which the
    // system then closes.
    std::thread([d = std::move(device_)] {
        d->CloseNow();
        SDL_TLSCleanup();
    }).detach();
}

}  // namespace medley
