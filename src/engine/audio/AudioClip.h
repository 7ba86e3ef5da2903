#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace medley {

// A sampled sound held in memory. Clips are shared by every source that plays them and never
// change once made, so the audio thread can read them without a lock. Samples are kept as 16-bit
// PCM, as a sound file would hold them: half the memory of floats, and far below anything heard.
class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 48000;
    using Make = std::function<std::vector<float>()>;

    // What one step of a stored sample is worth: full scale, either way, is exactly 1.
    static constexpr float kPcmStep = 1.0f / 32767.0f;
    // A finite sample as stored, clipped to full scale.
    static std::int16_t Quantize(float sample);

    // samples are interleaved when there are two channels. Returns null, with a log line, for a
    // channel count other than 1 or 2 or a sample rate that is not positive; a trailing partial
    // frame is dropped, samples that are not finite become silence and those past full scale are
    // clipped to it.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples, int channels = 1,
                                                   int sampleRate = kDefaultSampleRate);
    // A mono clip of a known length whose samples `make` computes when they are first read (once,
    // from any thread), so a run that plays no sound never makes them; its length and timing are
    // there at once. What `make` returns is fitted to `frames` (a mismatch is logged).
    static std::shared_ptr<const AudioClip> Deferred(std::string name, int frames, Make make,
                                                     int sampleRate = kDefaultSampleRate);
    // The same for a long clip whose maker writes the stored samples itself, so that the whole
    // clip is never held in floats as well.
    using MakePcm = std::function<std::vector<std::int16_t>()>;
    static std::shared_ptr<const AudioClip> DeferredPcm(std::string name, int frames, MakePcm make,
                                                        int sampleRate = kDefaultSampleRate);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Samples per channel.
    int frames() const { return frames_; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
    // The stored samples (times kPcmStep for their value), made on first read.
    const std::vector<std::int16_t>& pcm() const;
    // The samples as floats: a copy, for looking at a sound rather than playing it.
    std::vector<float> samples() const;

private:
    AudioClip(std::string name, std::vector<std::int16_t> pcm, int channels, int sampleRate);
    // A clip of a known length made by one of the two makers when first read.
    static std::shared_ptr<const AudioClip> Waiting(std::string name, int frames, Make make, MakePcm makePcm,
                                                    int sampleRate);
    // Non-finite samples become silence and those past full scale are clipped, with a log line.
    static std::vector<std::int16_t> ToPcm(const std::string& name, const std::vector<float>& samples);

    std::string name_;
    mutable std::vector<std::int16_t> pcm_;
    Make make_;
    MakePcm makePcm_;
    mutable std::once_flag made_;
    int channels_;
    int sampleRate_;
    int frames_;
};

}  // namespace medley
