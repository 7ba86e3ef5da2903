#pragma once
#include <string>
#include <vector>

namespace medley {

class AudioMixer;

// The page's sound: a Web Audio node that pulls each block from the scene's mixer. Browsers keep
// audio locked until the player first touches, clicks or types, so the context is made then. While
// the page is in the background, and while the game is paused, it is suspended: a phone does not
// play on from a hidden tab, and coming back to the page does not sound under "Paused".
class WebAudio {
public:
    WebAudio() = default;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    // Waits for the first gesture; the mixer must outlive the page.
    void Arm(AudioMixer& mixer);
    bool started() const { return started_; }
    // The game's pause: held, the context stays suspended whatever brings the page back.
    void Hold(bool held);
    // The context's state ("suspended", "running", ...), "none" before the first gesture.
    std::string state() const;

    // Called from the page's audio callback: frames of interleaved stereo at sampleRate.
    const float* Render(int frames, int sampleRate);
    void MarkStarted() { started_ = true; }

private:
    AudioMixer* mixer_ = nullptr;
    std::vector<float> block_;
    bool started_ = false;
};

}  // namespace medley
