/*
 * Plays clips on a limited number of voices and sums them into one stereo buffer. Start claims a
 * voice for an owner, Update and SetPaused steer it, Render mixes what is live and marks what has
 * ended, and AdvanceFrame frees the ended voices. The game's calls and Render meet in voices_,
 * guarded by mutex_. Until Render is first called with a usable buffer, AdvanceFrame moves the
 * voices by game time, so sounds still end without a device.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"

namespace medley {

AudioMixer::AudioMixer() { groups_.emplace_back("Master", nullptr); }

// Finds or creates, so a name stands for one group however often it is asked for. Callers and
// child groups hold on to the address, so groups_ must not move its elements when it grows.
AudioMixerGroup& AudioMixer::Group(std::string_view name, AudioMixerGroup* parent) {
    if (AudioMixerGroup* found = FindGroup(name)) {
        if (parent && found->parent() != parent)
            Log::Debug("AudioMixer: group " + std::string(name) + " already exists under another parent; kept there");
        return *found;
    }
    return groups_.emplace_back(std::string(name), parent ? parent : &master());
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) {
    for (AudioMixerGroup& g : groups_)
        if (g.name() == name) return &g;
    return nullptr;
}

bool AudioMixer::SetVolumeDb(std::string_view group, float db) {
    AudioMixerGroup* g = FindGroup(group);
    if (!g) {
        Log::Debug("AudioMixer: no group named " + std::string(group));
        return false;
    }
    g->SetVolumeDb(db);
    return true;
}

// Moves a voice on without sounding it; the caller holds mutex_. In a looping clip of 100 frames,
// 90 plus 30 lands on 20. An empty clip finishes even when looping, which keeps fmod from dividing
// by 0.
void AudioMixer::Skip(Voice& v, double clipFrames) {
    const double n = v.clip->frames();
    v.cursor += clipFrames;
    if (v.cursor < n) return;
    if (v.loop && n > 0) v.cursor = std::fmod(v.cursor, n);
    else v.finished = true;
}

void AudioMixer::MixVoice(Voice& v, float* out, int frames, int sampleRate, float listener) {
    const AudioClip& clip = *v.clip;
    const int n = clip.frames();
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz output moves 0.91875
    // at a time.
    const double step = static_cast<double>(v.pitch) * clip.sampleRate() / sampleRate;
    const float g = v.gain * listener * AudioClip::kPcmStep;
    // A silent voice still keeps its place, so it comes back where it should be when the volume
    // returns. It does not call pcm(), so a deferred clip is not made just to be muted.
    if (n == 0 || g == 0.0f) {
        Skip(v, step * frames);
        return;
    }
    const std::int16_t* s = clip.pcm().data();
    const bool stereo = clip.channels() == 2;
    for (int i = 0; i < frames; ++i) {
        // The cursor falls between frames: at 10.25 the output is three quarters of frame 10 and
        // one quarter of frame 11.
        const int i0 = static_cast<int>(v.cursor);
        const float t = static_cast<float>(v.cursor - i0);
        // Past the last frame a loop reads its start again and a one-time clip fades to silence.
        const int i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : -1);
        if (stereo) {
            const float l0 = s[2 * i0], r0 = s[2 * i0 + 1];
            const float l1 = i1 >= 0 ? static_cast<float>(s[2 * i1]) : 0.0f;
            const float r1 = i1 >= 0 ? static_cast<float>(s[2 * i1 + 1]) : 0.0f;
            out[2 * i] += g * (l0 + (l1 - l0) * t);
            out[2 * i + 1] += g * (r0 + (r1 - r0) * t);
        } else {
            const float a = s[i0], b = i1 >= 0 ? static_cast<float>(s[i1]) : 0.0f;
            const float m = g * (a + (b - a) * t);
            out[2 * i] += m;
            out[2 * i + 1] += m;
        }
        v.cursor += step;
        if (v.cursor >= n) {
            if (!v.loop) {
                v.finished = true;
                return;
            }
            // A high pitch on a very short clip can step over more than one whole loop, so taking
            // n off once might not be enough.
            v.cursor = std::fmod(v.cursor, static_cast<double>(n));
        }
    }
}

void AudioMixer::Render(float* out, int frames, int sampleRate) {
    if (!out || frames < 0 || sampleRate <= 0) {
        // Logging allocates and locks, so the game thread reports it.
        badRenderFrames_ = frames;
        badRenderRate_ = sampleRate;
        // Counted after the sizes are stored, so a report that sees the call also has sizes to
        // show for it.
        ++badRenderCalls_;
        if (out && frames > 0) std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
        return;
    }
    // From here on AdvanceFrame leaves the cursors alone; moving them in both places would run
    // each sound too fast.
    deviceDriven_ = true;
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    // Leaves the silence just written; neither the cursors nor the limiter's gain move during a
    // pause.
    if (AudioListener::pause) return;
    const float heard = AudioListener::volume;
    const float listener = heard >= 0.0f ? std::min(heard, 1.0f) : 0.0f;  // NaN too
    {
        const std::lock_guard lock(mutex_);
        for (Voice& v : voices_)
            if (v.clip && !v.finished && !v.paused) MixVoice(v, out, frames, sampleRate, listener);
    }
    // Voices are simply added together, so the sum can pass full scale until the limiter brings it
    // down.
    limiter_.Process(out, frames, sampleRate);
}

// An owner has at most one main voice, and starting it again replaces what it was playing.
// One-shots take a free voice each and never loop. Returns false without a clip or a free voice.
bool AudioMixer::Start(Owner owner, bool oneShot, std::shared_ptr<const AudioClip> clip,
                       const VoiceSettings& settings, float volumeScale, long frame) {
    if (!clip) return false;
    const std::lock_guard lock(mutex_);
    Voice* slot = nullptr;
    if (!oneShot)
        for (Voice& v : voices_)
            if (v.clip && v.owner == owner && !v.oneShot) {
                slot = &v;
                break;
            }
    // A voice is free when it has no clip, so a finished one stays taken until AdvanceFrame clears
    // it.
    if (!slot)
        for (Voice& v : voices_)
            if (!v.clip) {
                slot = &v;
                break;
            }
    if (!slot) {
        Log::Debug("AudioMixer: all " + std::to_string(kMaxVoices) + " voices are busy; " + clip->name() +
                   " is not played");
        return false;
    }
    *slot = Voice{};
    slot->owner = owner;
    slot->clip = std::move(clip);
    slot->oneShot = oneShot;
    // Kept apart from the gain so that Update can work it out afresh: a settings gain of 0.5 and a
    // scale of 0.4 give 0.2.
    slot->volumeScale = volumeScale;
    slot->gain = settings.gain * volumeScale;
    slot->pitch = settings.pitch;
    slot->loop = settings.loop && !oneShot;
    slot->startFrame = frame;
    return true;
}

// Ends the owner's one-shots as well as its main voice.
void AudioMixer::Stop(Owner owner) {
    const std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.clip && v.owner == owner) v = Voice{};
}

void AudioMixer::SetPaused(Owner owner, bool paused) {
    const std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.clip && v.owner == owner) v.paused = paused;
}

void AudioMixer::Update(Owner owner, const VoiceSettings& settings) {
    const std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (!v.clip || v.owner != owner) continue;
        v.gain = settings.gain * v.volumeScale;
        v.pitch = settings.pitch;
        // Gain and pitch reach one-shots already sounding, but a looping setting must not, or they
        // would never end.
        if (!v.oneShot) v.loop = settings.loop;
    }
}

// The caller must hold mutex_ for as long as it uses the pointer, since the voice can be cleared
// or reused once the lock is gone.
const AudioMixer::Voice* AudioMixer::MainVoice(Owner owner) const {
    for (const Voice& v : voices_)
        if (v.clip && v.owner == owner && !v.oneShot) return &v;
    return nullptr;
}

bool AudioMixer::IsPlaying(Owner owner) const {
    const std::lock_guard lock(mutex_);
    const Voice* v = MainVoice(owner);
    return v && !v->finished && !v->paused;
}

int AudioMixer::OneShotCount(Owner owner) const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [owner](const Voice& v) {
        return v.clip && v.owner == owner && v.oneShot && !v.finished;
    }));
}

// Position within the clip, not time elapsed: frame 24000 of a 48000 Hz clip is 0.5 at any pitch,
// and a loop starts again from 0. A paused voice keeps its time although IsPlaying is false.
float AudioMixer::MainTime(Owner owner) const {
    const std::lock_guard lock(mutex_);
    const Voice* v = MainVoice(owner);
    return v && !v->finished ? static_cast<float>(v->cursor / v->clip->sampleRate()) : 0.0f;
}

// Paused voices count too, as they still hold their place.
int AudioMixer::activeVoiceCount() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip && !v.finished; }));
}

void AudioMixer::AdvanceFrame(double seconds, long frame) {
    const bool advance = !deviceDriven_ && !AudioListener::pause && seconds > 0.0;
    {
        // One pass: advance what plays, then free what has finished.
        const std::lock_guard lock(mutex_);
        for (Voice& v : voices_) {
            if (!v.clip) continue;
            // A voice started this frame waits for the next one, so it does not lose time from
            // before it began. Half a second at pitch 2 skips 48000 frames of a 48000 Hz clip.
            if (advance && !v.finished && !v.paused && v.startFrame != frame)
                Skip(v, seconds * v.pitch * v.clip->sampleRate());
            // Render only marks a voice finished; clearing it here lets go of the clip on the
            // game's side, not in the audio callback.
            if (v.finished) v = Voice{};
        }
    }
    ReportRenderErrors();
}

void AudioMixer::ReportRenderErrors() {
    // Reads and clears in one step, so a bad call that arrives meanwhile is kept for the next
    // report.
    const int calls = badRenderCalls_.exchange(0);
    if (calls == 0) return;
    Log::Debug("AudioMixer.Render: " + std::to_string(calls) + " calls with no buffer or bad sizes (last: " +
               std::to_string(badRenderFrames_.load()) + " frames at " + std::to_string(badRenderRate_.load()) +
               " Hz); they rendered silence");
}

}  // namespace medley
