/*
 * Plays clips of known content through AudioSource and AudioMixer and compares the mixed samples,
 * or the sources' state, with values worked out by hand. Time moves in two ways: calling Render
 * stands for an audio device and moves the voices by the frames mixed, while stepping the
 * HeadlessRunner without rendering moves them by 1/60 s frames. Settings changed on a source or a
 * group are expected in the voices after the next Step. The last tests use AudioLimiter and Synth
 * directly, without a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/audio/AudioLimiter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"

namespace medley {
namespace {

// Level builds its clips at this rate and Render asks for the same one, so at pitch 1 one clip
// frame gives one output frame.
constexpr int kRate = 48000;

// Mixes in chunks as a device would ask for them, into interleaved stereo: frame i is at 2 * i and
// 2 * i + 1. The last chunk takes what is left; 24000 frames make 23 chunks of 1024 and one of
// 448.
std::vector<float> Render(AudioMixer& mixer, int frames, int chunk = 1024) {
    std::vector<float> out(2 * static_cast<size_t>(frames));
    for (int at = 0; at < frames; at += chunk) mixer.Render(out.data() + 2 * at, std::min(chunk, frames - at), kRate);
    return out;
}

// Root mean square of one side: channel 0 takes the even samples, channel 1 the odd ones.
float Rms(const std::vector<float>& stereo, int channel) {
    double sum = 0.0;
    for (size_t i = static_cast<size_t>(channel); i < stereo.size(); i += 2) sum += stereo[i] * stereo[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(stereo.size() / 2)));
}

// A clip holding one value throughout, so every mixed sample can be checked to within the
// clip's 16-bit steps.
constexpr float kStep = 2.0f * AudioClip::kPcmStep;
std::shared_ptr<const AudioClip> Level(float value, float seconds) {
    return Synth::ToClip("level", std::vector<float>(static_cast<size_t>(std::lround(seconds * kRate)), value));
}

class AudioTest : public ::testing::Test {
protected:
    // The listener's volume and pause are static, so they would carry over from one test to the
    // next without a reset on both ends.
    void SetUp() override { AudioListener::Reset(); }
    void TearDown() override { AudioListener::Reset(); }

    // A source on "speaker" under "rig", set up but not started. Tests that render call Play and
    // render before any frame, so that no frame clock moves the voices first.
    AudioSource& AddSpeaker(HeadlessRunner& runner, std::shared_ptr<const AudioClip> clip, bool loop) {
        GameObject& rig = runner.scene().CreateObject("rig");
        AudioSource& s = runner.scene().CreateObject("speaker", &rig.transform()).AddComponent<AudioSource>();
        s.clip = std::move(clip);
        s.loop = loop;
        return s;
    }
    static AudioMixer& Mixer(HeadlessRunner& runner) { return runner.scene().System<AudioSystem>().mixer(); }
};

TEST_F(AudioTest, SineAtHalfVolumeComesOutCentredAtHalfLevelAndListenerZeroSilencesIt) {
    HeadlessRunner runner([](Scene&) {});
    AudioSource& s = AddSpeaker(runner, Synth::ToClip("a440", Synth::Tone(Synth::Wave::Sine, 440.0f, 1.0f)), true);
    s.volume = 0.5f;
    s.Play();

    const std::vector<float> out = Render(Mixer(runner), kRate / 2);
    // A full sine has an RMS of 1 / sqrt(2), so at volume 0.5 about 0.354 is expected. Half a
    // second of 440 Hz is 220 whole periods, so no part period skews the figure.
    const float expected = 0.5f / std::numbers::sqrt2_v<float>;
    EXPECT_NEAR(Rms(out, 0), expected, expected * 0.01f);
    EXPECT_NEAR(Rms(out, 1), expected, expected * 0.01f);
    for (size_t i = 0; i < out.size(); i += 2) ASSERT_EQ(out[i], out[i + 1]) << "mono goes equally to both sides";
    EXPECT_NEAR(*std::max_element(out.begin(), out.end()), 0.5f, 1e-3f) << "no pan law on the centre";

    // No frame is stepped after this, so the mixer has to read the listener's volume while
    // rendering.
    AudioListener::volume = 0.0f;
    const std::vector<float> muted = Render(Mixer(runner), 4096);
    EXPECT_TRUE(std::all_of(muted.begin(), muted.end(), [](float v) { return v == 0.0f; }));
    EXPECT_TRUE(s.isPlaying()) << "the listener silences; it does not stop";
}

TEST_F(AudioTest, SourceVolumeGroupsAndListenerMultiplyAndTheSumIsHeldUnderTheCeiling) {
    // The expected level is the product of clip level, source volume, both group gains and
    // listener volume, times the number of sources, held within the ceiling. -6.0206 dB is a gain
    // of 10^(-6.0206 / 20) = 0.5, so the parent group case gives 0.5 * 0.5 * 0.5 = 0.125. Three
    // sources at 0.8 would sum to 2.4 and come out at the ceiling.
    struct Case {
        const char* what;
        float level, volume, groupDb, parentDb, listener;
        int sources;
        float expected;
    } cases[] = {
        {"plain", 0.5f, 1.0f, 0.0f, 0.0f, 1.0f, 1, 0.5f},
        {"volume", 1.0f, 0.5f, 0.0f, 0.0f, 1.0f, 1, 0.5f},
        {"group -6 dB", 1.0f, 1.0f, -6.0206f, 0.0f, 1.0f, 1, 0.5f},
        {"parent group too", 1.0f, 0.5f, -6.0206f, -6.0206f, 1.0f, 1, 0.125f},
        {"listener", 1.0f, 1.0f, 0.0f, 0.0f, 0.25f, 1, 0.25f},
        {"group at the floor", 1.0f, 1.0f, AudioMixerGroup::kSilentDb, 0.0f, 1.0f, 1, 0.0f},
        {"three sum", 0.2f, 1.0f, 0.0f, 0.0f, 1.0f, 3, 0.6f},
        {"held high", 0.8f, 1.0f, 0.0f, 0.0f, 1.0f, 3, AudioMixer::kCeiling},
        {"held low", -0.8f, 1.0f, 0.0f, 0.0f, 1.0f, 3, -AudioMixer::kCeiling},
        {"volume above 1 clamps", 0.5f, 4.0f, 0.0f, 0.0f, 1.0f, 1, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LogCapture log;
        HeadlessRunner runner([](Scene&) {});
        AudioMixer& mixer = Mixer(runner);
        AudioMixerGroup& parent = mixer.Group("Music");
        AudioMixerGroup& group = mixer.Group("Low", &parent);
        parent.SetVolumeDb(c.parentDb);
        group.SetVolumeDb(c.groupDb);
        for (int i = 0; i < c.sources; ++i) {
            AudioSource& s = AddSpeaker(runner, Level(c.level, 1.0f), true);
            // Volume and group are set before Play, as no frame follows that could pass them on to
            // the voice.
            s.volume = c.volume;
            s.outputGroup = &group;
            s.Play();
        }
        AudioListener::volume = c.listener;
        const std::vector<float> out = Render(mixer, 256);
        // Every sample is checked from the first on, so the limiter may not let even the start of
        // a loud sum through.
        for (float v : out) ASSERT_NEAR(v, c.expected, 1e-4f);
        // The warning must appear for the volume that is clamped and for no other case.
        EXPECT_EQ(log.Contains("volume 4.0"), c.volume > 1.0f);
    }
}

TEST_F(AudioTest, GroupVolumeSetByNameReachesPlayingVoicesByTheNextFrame) {
    HeadlessRunner runner([](Scene&) {});
    AudioMixer& mixer = Mixer(runner);
    AudioSource& s = AddSpeaker(runner, Level(0.8f, 1.0f), true);
    s.outputGroup = &mixer.Group("Music");
    // A group is looked up by name and made only once, so pointers to it held by sources stay good
    // when the name is asked for again.
    EXPECT_EQ(&mixer.Group("Music"), s.outputGroup) << "a reloaded scene finds the same group";
    s.Play();
    EXPECT_NEAR(Render(mixer, 16)[0], 0.8f, kStep);

    // -20 dB is a gain of 0.1, taking 0.8 to 0.08. The clip is one constant value, so it does not
    // matter how far the step moved it.
    EXPECT_TRUE(mixer.SetVolumeDb("Music", -20.0f));
    runner.Step();
    EXPECT_NEAR(Render(mixer, 16)[0], 0.08f, kStep);

    LogCapture log;
    EXPECT_FALSE(mixer.SetVolumeDb("Musik", 0.0f));
    EXPECT_TRUE(log.Contains("no group named Musik"));
}

TEST_F(AudioTest, OneShotOverlapsTheClipSurvivesPlayAndEndsAfterItsLength) {
    HeadlessRunner runner([](Scene&) {});
    AudioSource& s = AddSpeaker(runner, Level(0.25f, 1.0f), true);
    s.Play();
    // The one-shot plays at 1.0 * 0.5 on top of the clip's 0.25, giving 0.75 while both sound.
    s.PlayOneShot(Level(1.0f, 0.1f), 0.5f);
    s.Play();  // restarts the clip only
    EXPECT_EQ(s.oneShotCount(), 1);

    const std::vector<float> out = Render(Mixer(runner), kRate / 5);
    // 0.1 s is 4800 frames: frame 4799 is the last to hold the one-shot and frame 4800 the first
    // without it. The render of 9600 frames runs well past that point.
    const int oneShotFrames = kRate / 10;
    EXPECT_NEAR(out[0], 0.75f, kStep);
    EXPECT_NEAR(out[2 * (oneShotFrames - 1)], 0.75f, kStep);
    EXPECT_NEAR(out[2 * oneShotFrames], 0.25f, kStep);
    EXPECT_NEAR(out.back(), 0.25f, kStep);
    // Rendering alone ends the one-shot; no frame has been stepped.
    EXPECT_EQ(s.oneShotCount(), 0);
    EXPECT_TRUE(s.isPlaying()) << "isPlaying is about the clip, not the one-shots";
}

TEST_F(AudioTest, WithoutADeviceOneShotsEndAfterTheirLengthInFramesAndStopCutsThem) {
    HeadlessRunner runner([](Scene&) {});
    AudioSource& s = AddSpeaker(runner, Level(0.1f, 5.0f), false);
    s.Play();
    // One frame goes by before the one-shot starts, so the clip ends up a frame ahead of it: 1 +
    // 29 + 1 = 31 frames when the one-shot has had its 30.
    runner.Step();
    s.PlayOneShot(Level(1.0f, 0.5f));
    runner.Step(29);
    EXPECT_EQ(s.oneShotCount(), 1);
    runner.Step();  // the 30th 1/60 s frame reaches 0.5 s
    EXPECT_EQ(s.oneShotCount(), 0);
    EXPECT_NEAR(s.time(), 31.0f / 60.0f, 1e-4f) << "the clip went on under it";

    s.PlayOneShot(Level(1.0f, 0.5f));
    // Stop ends the one-shots along with the clip, unlike Play, which leaves them sounding.
    s.Stop();
    EXPECT_EQ(s.oneShotCount(), 0);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, PauseHoldsTheClipWhereItIsAndUnPauseGoesOn) {
    HeadlessRunner runner([](Scene&) {});
    AudioSource& s = AddSpeaker(runner, Level(0.1f, 5.0f), false);
    s.Play();
    // Six frames are 0.1 s. The thirty paused ones must add nothing, so six more after UnPause
    // bring the clip to 0.2 s.
    runner.Step(6);
    s.Pause();
    runner.Step(30);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.1f, 1e-4f);
    s.UnPause();
    runner.Step(6);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.2f, 1e-4f);

    // The listener's pause holds the position as well, without any call on the source.
    AudioListener::pause = true;
    runner.Step(6);
    EXPECT_NEAR(s.time(), 0.2f, 1e-4f);
}

TEST_F(AudioTest, LoopingClipWrapsWithoutAClickAtAnyPitch) {
    // Pitches other than 1 read between samples, so near the end of the loop a value must be
    // blended from the last sample and the first.
    for (const float pitch : {1.0f, 1.3f, 0.7f}) {
        SCOPED_TRACE(pitch);
        HeadlessRunner runner([](Scene&) {});
        // Five whole periods of a 100 Hz cosine, so the loop is one unbroken wave that starts at its
        // peak: a seam that read anything but the first sample again would show.
        std::vector<float> wave(2400);
        for (size_t k = 0; k < wave.size(); ++k)
            wave[k] = static_cast<float>(std::cos(2.0 * std::numbers::pi * 100.0 * static_cast<double>(k) / kRate));
        AudioSource& s = AddSpeaker(runner, Synth::ToClip("loop", wave), true);
        s.pitch = pitch;
        s.volume = 0.9f;
        s.Play();
        // 7323 frames pass the loop's end at least twice at each of the pitches. Chunks of 1000 do
        // not divide 2400, so the end also falls inside a chunk.
        const std::vector<float> out = Render(Mixer(runner), 3 * 2400 + 123, 1000);
        for (size_t i = 0; i < out.size() / 2; ++i) {
            // Pitch multiplies the frequency heard. The phase is never wrapped here, since the
            // cosine itself repeats at the loop's end.
            const double phase = 2.0 * std::numbers::pi * 100.0 * pitch * static_cast<double>(i) / kRate;
            ASSERT_NEAR(out[2 * i], 0.9 * std::cos(phase), 1e-3) << "frame " << i;
        }
    }
}

// Half a second of sound lasts 0.5 / pitch seconds: 1 s at pitch 0.5 and 0.25 s at pitch 2. The
// first block measures it by rendering, the second by stepping frames.
TEST_F(AudioTest, PitchScalesTheTimeAClipTakesOnBothClocks) {
    for (const float pitch : {0.5f, 1.0f, 2.0f}) {
        SCOPED_TRACE(pitch);
        const auto clip = Level(1.0f, 0.5f);
        {
            HeadlessRunner runner([](Scene&) {});
            AudioSource& s = AddSpeaker(runner, clip, false);
            s.pitch = pitch;
            s.Play();
            const std::vector<float> out = Render(Mixer(runner), 2 * kRate);
            // The clip is 1 throughout, so non-zero samples mark the time it sounds; halved
            // because both sides are counted. Two seconds of output leave room for the slowest
            // case.
            const auto sounding = std::count_if(out.begin(), out.end(), [](float v) { return v != 0.0f; }) / 2;
            EXPECT_NEAR(static_cast<double>(sounding), 0.5 * kRate / pitch, 1.0);
            EXPECT_FALSE(s.isPlaying());
        }
        {
            HeadlessRunner runner([](Scene&) {});
            AudioSource& s = AddSpeaker(runner, clip, false);
            s.pitch = pitch;
            s.Play();
            // 60, 30 and 15 frames for the three pitches. The source must still be playing one
            // frame before the end and have stopped on the last.
            const int frames = static_cast<int>(std::lround(0.5f / pitch * 60.0f));
            runner.Step(frames - 1);
            EXPECT_TRUE(s.isPlaying());
            runner.Step();
            EXPECT_FALSE(s.isPlaying());
        }
    }
}

TEST_F(AudioTest, DisabledSourceOrInactiveObjectIsSilentAndPlaysAgainWhenBack) {
    enum Action { DisableSource, DeactivateObject, DeactivateParent, DestroyObject };
    for (const Action action : {DisableSource, DeactivateObject, DeactivateParent, DestroyObject}) {
        SCOPED_TRACE(action);
        HeadlessRunner runner([](Scene&) {});
        AudioSource& s = AddSpeaker(runner, Level(0.5f, 1.0f), true);
        s.Play();
        s.PlayOneShot(Level(0.25f, 1.0f));
        AudioMixer& mixer = Mixer(runner);
        // Clip and one-shot together, 0.5 + 0.25, so the silence below shows that both were
        // stopped.
        EXPECT_NEAR(Render(mixer, 16)[0], 0.75f, kStep);

        GameObject& speaker = s.gameObject();
        switch (action) {
            case DisableSource: s.SetEnabled(false); break;
            case DeactivateObject: speaker.SetActive(false); break;
            case DeactivateParent: speaker.transform().parent()->gameObject().SetActive(false); break;
            case DestroyObject: runner.scene().Destroy(speaker); break;
        }
        runner.Step();
        const std::vector<float> out = Render(mixer, 256);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
        EXPECT_EQ(mixer.activeVoiceCount(), 0);
        // The source and its object are gone after the step, so s and speaker must not be touched
        // again.
        if (action == DestroyObject) continue;

        EXPECT_FALSE(s.isPlaying());
        LogCapture log;
        // Play on a source that is off is refused with a log entry, and asking does not make it
        // start by itself.
        s.Play();
        EXPECT_TRUE(log.Contains("speaker is not active and enabled"));
        EXPECT_FALSE(s.isPlaying());

        // Everything is switched back on whichever case ran; only the part that was off changes.
        // The source then starts without a call to Play or a frame step.
        s.SetEnabled(true);
        speaker.SetActive(true);
        speaker.transform().parent()->gameObject().SetActive(true);
        EXPECT_TRUE(s.isPlaying()) << "play on awake starts it again";
    }
}

// A source's settings changed, started with, and changed back before the next frame: the voice
// must end on what the source says, though the settings pushed last time read the same.
TEST_F(AudioTest, AVoiceStartedBetweenFramesTakesTheSettingsTheSourceEndsTheFrameWith) {
    HeadlessRunner runner([](Scene&) {});
    AudioMixer& mixer = Mixer(runner);
    AudioSource& s = AddSpeaker(runner, Level(0.8f, 1.0f), true);
    s.Play();
    runner.Step();
    EXPECT_NEAR(Render(mixer, 16)[0], 0.8f, kStep);
    s.volume = 0.5f;
    s.Play();  // the main voice takes 0.5 now
    // The last frame pushed volume 1 and the source says 1 again, while the voice took 0.5 from
    // Play. Comparing only with what was last pushed would find no change and leave the output at
    // 0.4.
    s.volume = 1.0f;
    runner.Step();
    EXPECT_NEAR(Render(mixer, 16)[0], 0.8f, kStep);
    // A plain change afterwards must still get through: 0.8 * 0.25 = 0.2.
    s.volume = 0.25f;
    runner.Step();
    EXPECT_NEAR(Render(mixer, 16)[0], 0.2f, kStep);
}

// Samples made on first read, once, fitted to the length given up front.
TEST_F(AudioTest, DeferredClipsKnowTheirLengthAndMakeTheirSamplesWhenFirstRead) {
    int made = 0;
    // The maker counts its calls through made, which it holds by reference. Frames and length must
    // come from the 480 given here, 480 / 48000 = 0.01 s, without calling it.
    const auto clip = AudioClip::Deferred("later", 480, [&] {
        ++made;
        return std::vector<float>(480, 0.5f);
    });
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frames(), 480);
    EXPECT_FLOAT_EQ(clip->length(), 0.01f);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(clip->samples().size(), 480u);
    EXPECT_NEAR(clip->samples()[0], 0.5f, AudioClip::kPcmStep);
    EXPECT_EQ(made, 1);

    LogCapture log;
    // Two samples for a clip of 100 frames: the rest is filled with zeros, the NaN becomes 0, and
    // the mismatch is logged once the samples are read.
    const auto wrong = AudioClip::Deferred("short", 100, [] { return std::vector<float>{1.0f, NAN}; });
    EXPECT_EQ(wrong->samples().size(), 100u);
    EXPECT_EQ(wrong->samples()[1], 0.0f);
    EXPECT_TRUE(log.Contains("short: made 2 samples for 100 frames"));
    // Without a maker there is no clip at all, so callers get null rather than silence.
    EXPECT_EQ(AudioClip::Deferred("none", 10, nullptr), nullptr);
    // A maker of stored samples is held to its length the same way.
    const auto pcm = AudioClip::DeferredPcm("pcm", 4, [&] {
        ++made;
        return std::vector<std::int16_t>{32767, -32767, 0};
    });
    // Still 1 from the first clip: creating this one has not run its maker. Reading both samples
    // and pcm below runs it once, for 2 in all.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(pcm->samples(), (std::vector<float>{1.0f, -1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(pcm->pcm().size(), 4u);
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(log.Contains("pcm: made 3 samples for 4 frames"));
    EXPECT_EQ(AudioClip::DeferredPcm("none", 10, nullptr), nullptr);
}

TEST_F(AudioTest, BadInputIsLoggedAndPlaysNothing) {
    LogCapture log;
    // One frame of six channels is refused outright and yields null, whereas a NaN sample or one
    // past full scale is repaired and the clip is still made.
    EXPECT_EQ(AudioClip::Create("surround", std::vector<float>(6), 6), nullptr);
    EXPECT_TRUE(log.Contains("surround: 6 channels"));
    const auto clip = AudioClip::Create("nan", {0.5f, NAN}, 1);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples()[1], 0.0f);
    // Kept as 16-bit: within a step of what was given, and full scale at most.
    const auto loud = AudioClip::Create("loud", {1.5f, -2.0f, 0.3f, -0.3f}, 1);
    ASSERT_NE(loud, nullptr);
    const std::vector<float> heard = loud->samples();
    EXPECT_EQ(heard[0], 1.0f);
    EXPECT_EQ(heard[1], -1.0f);
    // Half a step is the most that rounding to the nearest 16-bit value can be off by.
    EXPECT_NEAR(heard[2], 0.3f, AudioClip::kPcmStep / 2);
    EXPECT_NEAR(heard[3], -0.3f, AudioClip::kPcmStep / 2);
    EXPECT_TRUE(log.Contains("loud: 2 samples past full scale; clipped"));

    HeadlessRunner runner([](Scene&) {});
    AudioSource& s = AddSpeaker(runner, nullptr, false);
    // A missing clip is logged by Play and PlayOneShot alike, with neither failing.
    s.Play();
    EXPECT_TRUE(log.Contains("speaker has no clip"));
    s.PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains("PlayOneShot: no clip"));

    Mixer(runner).Render(nullptr, 64, kRate);
    // Filled with ones so that the zeros show Render cleared the buffer, even though a rate of 0
    // gives it nothing to mix.
    float buffer[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    Mixer(runner).Render(buffer, 4, 0);
    EXPECT_TRUE(std::all_of(std::begin(buffer), std::end(buffer), [](float v) { return v == 0.0f; }));
    // Bad Render calls are counted and reported by the next frame as one line: the null buffer and
    // the zero rate make 2.
    runner.Step();
    EXPECT_TRUE(log.Contains("AudioMixer.Render: 2 calls"));

    s.clip = Level(1.0f, 1.0f);
    s.pitch = -1.0f;
    s.Play();
    runner.Step(3);
    EXPECT_EQ(std::count_if(log.Entries().begin(), log.Entries().end(),
                            [](const std::string& e) { return e.find("pitch -1") != std::string::npos; }),
              1)
        << "a bad setting is reported once, not every frame";
}

// A quiet sine, then a loud burst over it, then the quiet sine again: the burst is held under the
// ceiling with no sample at full scale, and the quiet parts come out as they went in.
TEST(AudioLimiterTest, HoldsLoudPassagesUnderTheCeilingAndLeavesQuietOnesAlone) {
    // 12000 quiet frames, 4800 loud and 12000 quiet again, 28800 in all.
    constexpr int kQuiet = kRate / 4, kLoud = kRate / 10;
    std::vector<float> in;
    for (int i = 0; i < 2 * kQuiet + kLoud; ++i) {
        const bool loud = i >= kQuiet && i < kQuiet + kLoud;
        const float v = (loud ? 1.7f : 0.5f) * static_cast<float>(std::sin(2.0 * std::numbers::pi * 220.0 * i / kRate));
        // The right side is the left one negated, so any difference in gain between the sides
        // shows up as a pair that no longer sums to zero.
        in.insert(in.end(), {v, -v});
    }
    std::vector<float> out = in;
    AudioLimiter limiter(AudioMixer::kCeiling, AudioMixer::kReleaseSeconds);
    // Processed in place in blocks of 512, so the gain has to carry over from one call to the
    // next.
    for (int at = 0; at < static_cast<int>(out.size()) / 2; at += 512)
        limiter.Process(out.data() + 2 * at, std::min(512, static_cast<int>(out.size()) / 2 - at), kRate);
    float peak = 0.0f;
    for (const float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, AudioMixer::kCeiling + 1e-6f);
    EXPECT_GT(peak, 0.97f * AudioMixer::kCeiling) << "the burst is held at the ceiling, not pushed far below it";
    // Exact equality at the same index means that quiet sound passes with a gain of one and with
    // no delay.
    for (int i = 0; i < kQuiet; ++i) ASSERT_EQ(out[2 * i], in[2 * i]) << "before the burst, frame " << i;
    // Eight release times after the burst are allowed for the gain to climb back to one.
    const int settled = kQuiet + kLoud + static_cast<int>(8 * AudioMixer::kReleaseSeconds * kRate);
    for (size_t i = 2 * static_cast<size_t>(settled); i < out.size(); ++i)
        ASSERT_NEAR(out[i], in[i], 2e-3f) << "back to unity after the release, sample " << i;
    for (size_t i = 0; i + 1 < out.size(); i += 2) ASSERT_EQ(out[i], -out[i + 1]) << "one gain for both sides";

    // Two stereo frames, each with a broken left sample and a good right one. A new limiter is
    // used so that no gain reduction from the burst is left in it.
    float bad[4] = {std::numeric_limits<float>::quiet_NaN(), 0.2f, std::numeric_limits<float>::infinity(), 0.2f};
    AudioLimiter fresh(AudioMixer::kCeiling, AudioMixer::kReleaseSeconds);
    fresh.Process(bad, 2, kRate);
    EXPECT_EQ(bad[0], 0.0f);
    EXPECT_EQ(bad[2], 0.0f);
    EXPECT_EQ(bad[3], 0.2f) << "a broken sample is dropped, not let through to hold the rest down";
}

TEST(SynthTest, BuildsSignalsOfTheAskedLengthLevelAndSeed) {
    // 0.25 s at 48000 samples a second. The square wave then has to touch both 0.5 and -0.5
    // exactly, with no overshoot.
    EXPECT_EQ(Synth::Tone(Synth::Wave::Square, 440.0f, 0.25f, 0.5f).size(), 12000u);
    const auto square = Synth::Tone(Synth::Wave::Square, 440.0f, 0.25f, 0.5f);
    EXPECT_EQ(*std::max_element(square.begin(), square.end()), 0.5f);
    EXPECT_EQ(*std::min_element(square.begin(), square.end()), -0.5f);

    // The same seed gives the same noise sample for sample, and another seed gives different
    // noise.
    EXPECT_EQ(Synth::Noise(0.1f, 1.0f, 7), Synth::Noise(0.1f, 1.0f, 7));
    EXPECT_NE(Synth::Noise(0.1f, 1.0f, 7), Synth::Noise(0.1f, 1.0f, 8));
    const auto noise = Synth::Noise(0.1f, 0.3f, 7);
    EXPECT_TRUE(std::all_of(noise.begin(), noise.end(), [](float v) { return std::abs(v) <= 0.3f; }));

    // Shaping a constant 1 leaves the envelope itself to be read: 0 at the start, full at 0.1 s,
    // down at the 0.5 level by the middle of the second, and 0 on the very last sample.
    const auto shaped = Synth::Envelope(std::vector<float>(kRate, 1.0f), 0.1f, 0.1f, 0.5f, 0.2f);
    EXPECT_EQ(shaped.front(), 0.0f);
    EXPECT_NEAR(shaped[kRate / 10], 1.0f, 1e-3f);
    EXPECT_NEAR(shaped[kRate / 2], 0.5f, 1e-3f);
    EXPECT_EQ(shaped.back(), 0.0f);

    // Lengths add up: 4800 + 9600 = 14400.
    EXPECT_EQ(Synth::Concat({Synth::Silence(0.1f), Synth::Silence(0.2f)}).size(), 14400u);
    // The mix is as long as its longest part and a shorter one counts as silence past its end:
    // 0.25 + 0.5 = 0.75, then 0.25 alone.
    const auto mixed = Synth::Mix({std::vector<float>{0.25f, 0.25f}, std::vector<float>{0.5f}});
    EXPECT_EQ(mixed, (std::vector<float>{0.75f, 0.25f}));

    LogCapture log;
    // A negative length gives an empty signal and a log entry.
    EXPECT_TRUE(Synth::Tone(Synth::Wave::Sine, 440.0f, -1.0f).empty());
    EXPECT_TRUE(log.Contains("length -1"));
}

}  // namespace
}  // namespace medley
