#pragma once
#include <string>

namespace medley {

// A bus that sources send to; its volume scales everything routed through it and its children.
// Groups belong to an AudioMixer and live as long as it does, so pointers to them stay valid.
class AudioMixerGroup {
public:
    // At or below this the group is silent.
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    AudioMixerGroup(std::string name, AudioMixerGroup* parent) : name_(std::move(name)), parent_(parent) {}
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& name() const { return name_; }
    AudioMixerGroup* parent() const { return parent_; }

    float volumeDb() const { return volumeDb_; }
    // Clamped to [kSilentDb, kMaxDb]; a value that is not a number is refused with a log line.
    void SetVolumeDb(float db);
    // This group's level times every parent's, as a linear factor.
    float gain() const;

private:
    std::string name_;
    AudioMixerGroup* parent_;
    float volumeDb_ = 0.0f;
};

}  // namespace medley
