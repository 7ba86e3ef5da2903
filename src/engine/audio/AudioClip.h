#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace medley {

// A sampled sound held in memory. Clips are shared by every source that plays them and never
// change once made, so the audio thread can read them without a lock.
class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 48000;
    using Make = std::function<std::vector<float>()>;

    // samples are interleaved when there are two channels. Returns null, with a log line, for a
    // channel count other than 1 or 2 or a sample rate that is not positive; a trailing partial
    // frame is dropped and samples that are not finite become silence.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples, int channels = 1,
                                                   int sampleRate = kDefaultSampleRate);
    // A mono clip of a known length whose samples `make` computes when they are first read (once,
    // from any thread), so a run that plays no sound never makes them; its length and timing are
    // there at once. What `make` returns is fitted to `frames` (a mismatch is logged).
    static std::shared_ptr<const AudioClip> Deferred(std::string name, int frames, Make make,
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
    const std::vector<float>& samples() const;

private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);
    // Non-finite samples become silence, with a log line.
    static void Clean(const std::string& name, std::vector<float>& samples);

    std::string name_;
    mutable std::vector<float> samples_;
    Make make_;
    mutable std::once_flag made_;
    int channels_;
    int sampleRate_;
    int frames_;
};

}  // namespace medley
