/*
 * Connects the page's Web Audio to the scene's mixer. Arm stores the mixer and installs gesture
 * listeners; the first gesture creates the context and a script node, whose callback asks Render
 * for each block and copies it to the two channels. Pausing and page visibility both end in one
 * apply function, which suspends or resumes the context.
 */
#include "app/web/WebAudio.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/audio/AudioMixer.h"

namespace medley {

extern "C" {
// The page's script calls these two by name: C linkage keeps the names plain, and
// EMSCRIPTEN_KEEPALIVE stops the linker from dropping them.
EMSCRIPTEN_KEEPALIVE const float* medley_audio_render(WebAudio* audio, int frames, int sampleRate) {
    return audio->Render(frames, sampleRate);
}
EMSCRIPTEN_KEEPALIVE void medley_audio_started(WebAudio* audio) { audio->MarkStarted(); }
}

namespace {
// clang-format off
EM_JS(void, ArmPageAudio, (WebAudio* audio), {
    const gestures = ['touchend', 'pointerup', 'mousedown', 'keydown'];
    let context = null;
    const start = () => {
        gestures.forEach(g => window.removeEventListener(g, start, true));
        try {
            context = new AudioContext({latencyHint: 'interactive'});
        } catch (e) {
            // The listeners are already gone by now, so no later gesture tries again, and
            // started() stays false.
            console.warn('medley: no Web Audio (' + e + '); playing silent');
            return;
        }
        // A script processor runs on the page's own thread, where the mixer lives.
        const node = context.createScriptProcessor(2048, 0, 2);
        node.onaudioprocess = (e) => {
            const out = e.outputBuffer, frames = out.length;
            const at = _medley_audio_render(audio, frames, context.sampleRate) >> 2;
            const mixed = HEAPF32.subarray(at, at + 2 * frames);
            const left = out.getChannelData(0), right = out.getChannelData(1);
            for (let i = 0; i < frames; ++i) {
                // Samples are interleaved, so frame 5 has its left sample at index 10 and its
                // right at 11.
                left[i] = mixed[2 * i];
                right[i] = mixed[2 * i + 1];
            }
        };
        node.connect(context.destination);
        Module.medleyAudio.apply();
        _medley_audio_started(audio);
    };
    gestures.forEach(g => window.addEventListener(g, start, true));
    // Plays only while the page is shown and the game is not paused, whatever changed last.
    Module.medleyAudio = {
        held: false,
        get state() { return context ? context.state : 'none'; },
        apply() {
            // A hold set before the first gesture is not lost: held keeps it, and start calls
            // apply once the context exists.
            if (!context) return;
            if (document.hidden || this.held) context.suspend();
            else context.resume();
        },
    };
    document.addEventListener('visibilitychange', () => Module.medleyAudio.apply());
    window.addEventListener('pageshow', () => Module.medleyAudio.apply());
});
// Needs Arm to have run, since that creates Module.medleyAudio.
EM_JS(void, HoldPageAudio, (int held), {
    Module.medleyAudio.held = !!held;
    Module.medleyAudio.apply();
});
EM_JS(char*, PageAudioState, (), { return allocateUTF8(Module.medleyAudio ? Module.medleyAudio.state : 'none'); });
// clang-format on
}  // namespace

void WebAudio::Hold(bool held) { HoldPageAudio(held ? 1 : 0); }

std::string WebAudio::state() const {
    char* raw = PageAudioState();
    std::string text(raw);
    std::free(raw);
    return text;
}

void WebAudio::Arm(AudioMixer& mixer) {
    mixer_ = &mixer;
    ArmPageAudio(this);
}

const float* WebAudio::Render(int frames, int sampleRate) {
    // Zeroed each time, so a block is silent when there is no mixer. 2048 frames need 4096 floats.
    // The returned pointer is good only until the next call, which may reallocate the block; the
    // page copies the samples out at once.
    block_.assign(static_cast<size_t>(frames) * 2, 0.0f);
    if (mixer_) mixer_->Render(block_.data(), frames, sampleRate);
    return block_.data();
}

}  // namespace medley
