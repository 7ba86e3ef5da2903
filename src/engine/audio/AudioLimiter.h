#pragma once

namespace medley {

// A peak limiter for a stereo mix: where a frame would pass the ceiling the gain drops at once, just
// enough to hold it there, and then climbs back to unity over the release time. Both channels share
// the gain, so the stereo image holds. A mix that never passes the ceiling comes out as it went in.
class AudioLimiter {
public:
    AudioLimiter(float ceiling, float releaseSeconds) : ceiling_(ceiling), releaseSeconds_(releaseSeconds) {}

    // In place, interleaved stereo at sampleRate (above 0). A non-finite sample comes out silent.
    void Process(float* interleavedStereo, int frames, int sampleRate);
    // The gain the last frame was given, 1 when nothing is being held down.
    float gain() const { return gain_; }

private:
    float ceiling_;
    float releaseSeconds_;
    float gain_ = 1.0f;
    int rate_ = 0;
    float releaseStep_ = 0.0f;  // share of the way back to unity a frame, for rate_
};

}  // namespace medley
