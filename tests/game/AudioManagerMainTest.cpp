/*
 * Tests the sound manager against a real mixer in a headless scene, then the generated sounds
 * themselves. The fixture builds a scene holding only the sound manager; tests call it through its
 * static instance, step the runner so the audio advances, and read back sources, voice counts and
 * captured log lines. The manager outlives scene reloads, so one test follows a single instance
 * across several loads. The GameSounds tests need no scene: they fetch clips by name and examine
 * the raw samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/audio/AudioManagerMain.h"
#include "game/content/GameSounds.h"
#include "game/content/SoundContent.h"

namespace medley {
namespace {

// Gives each test a fresh runner with one sound manager. The helpers look up sources through the
// live instance on each call, so they stay correct after a reload.
class AudioManagerMainTest : public ::testing::Test {
protected:
    // The runner is a member and is built before this runs, so the seed governs the draws made by
    // the test body.
    void SetUp() override { Random::Seed(7); }
    // Listener volume is static, so a value changed by one test would otherwise carry over into
    // the next.
    void TearDown() override { AudioListener::Reset(); }

    AudioManagerMain& manager() { return *AudioManagerMain::instance; }
    // An unknown name records a failure and hands back the effects source, because a reference
    // must be returned and the test can then carry on to its other checks.
    AudioSource& Named(const std::string& name) {
        for (SoundClips& s : manager().soundClips)
            if (s.clipName == name) return *s.audioSource;
        ADD_FAILURE() << "no entry " << name;
        return *manager().effectsSource;
    }
    // The tests treat the first random group as the whoosh group; at() throws if there are no
    // groups.
    AudioSource& Whoosh() { return *manager().clipsRandom.at(0).audioSource; }
    // Counting voices in the mixer shows layered copies, which isPlaying() on one source cannot
    // reveal.
    int Voices() { return runner.scene().System<AudioSystem>().mixer().activeVoiceCount(); }
    // A duplicate that is already being destroyed may still be listed in the scene, so such
    // objects are not counted.
    int LiveManagers() {
        int n = 0;
        for (const auto& o : runner.scene().objects())
            if (!o->IsDestroying() && o->GetComponent<AudioManagerMain>()) ++n;
        return n;
    }

    HeadlessRunner runner{[](Scene& s) { AddSoundManager(s); }};
};

TEST_F(AudioManagerMainTest, PlayRestartsTheSoundsOwnSourceAndPlaysItOnce) {
    ASSERT_TRUE(AudioManagerMain::instance);
    AudioSource& start = Named("start");
    EXPECT_NE(&start, &Named("coin"));
    runner.Step();
    EXPECT_EQ(Voices(), 0) << "nothing plays before it is asked for";

    manager().Play("start");
    // Ten frames at 60 per second are about 0.17 s, enough to pass the 0.1 s check below.
    runner.Step(10);
    EXPECT_TRUE(start.isPlaying());
    const float into = start.time();
    EXPECT_GT(into, 0.1f);

    manager().Play("start");
    // No frame runs between the two calls, so a smaller time can only come from Play itself
    // rewinding the source.
    EXPECT_LT(start.time(), into) << "a second play restarts";
    EXPECT_EQ(Voices(), 1) << "and does not layer a copy";
    // Play uses the source's main clip; a one-shot would have been added on top of it instead.
    EXPECT_EQ(start.oneShotCount(), 0);

    // The restart put the clip back at its beginning, so its full length plus a margin must see it
    // finish.
    runner.StepSeconds(start.clip->length() + 0.1);
    EXPECT_FALSE(start.isPlaying()) << "named sounds do not loop";
}

TEST_F(AudioManagerMainTest, NameWithoutEntryLogsOneLineUnlessEffectsAreOffForPlays) {
    using Op = void (AudioManagerMain::*)(const std::string&);
    // One call on the manager: the method to run, the name passed to it, the state of the effects
    // switch, and the exact log lines expected.
    struct Case {
        const char* what;
        Op op;
        std::string name;
        bool sfxDisabled;
        std::vector<std::string> log;
    };
    // Named sounds and random groups are separate lists, so a name from one is unknown to the
    // other. The switch is tested before the lookup in the two play methods, which therefore stay
    // silent, while StopSound looks the name up and logs in either state.
    const Case cases[] = {
        {"Play", &AudioManagerMain::Play, "nope", false, {"Sound nope not Found"}},
        {"Play is case-sensitive", &AudioManagerMain::Play, "Start", false, {"Sound Start not Found"}},
        {"Play, a group name", &AudioManagerMain::Play, "whoosh", false, {"Sound whoosh not Found"}},
        {"PlayRandomized", &AudioManagerMain::PlayRandomized, "nope", false, {"Sound nope not Found"}},
        {"PlayRandomized, a sound name", &AudioManagerMain::PlayRandomized, "start", false, {"Sound start not Found"}},
        {"StopSound", &AudioManagerMain::StopSound, "nope", false, {"Sound nope not Found"}},
        {"Play, effects off", &AudioManagerMain::Play, "nope", true, {}},
        {"PlayRandomized, effects off", &AudioManagerMain::PlayRandomized, "nope", true, {}},
        {"StopSound, effects off", &AudioManagerMain::StopSound, "nope", true, {"Sound nope not Found"}},
    };
    for (const Case& c : cases) {
        manager().sfxDisabled = c.sfxDisabled;
        // A new capture for each case keeps lines from earlier cases out of the comparison.
        LogCapture log;
        (manager().*c.op)(c.name);
        // The step gives the mixer a chance to start a voice, so a count of zero means that
        // nothing was queued.
        runner.Step();
        EXPECT_EQ(log.Entries(), c.log) << c.what;
        EXPECT_EQ(Voices(), 0) << c.what;
    }
}

TEST_F(AudioManagerMainTest, PlayRandomizedDrawsEveryVariantOfItsGroup) {
    const auto& variants = manager().clipsRandom.at(0).clips;
    ASSERT_EQ(variants.size(), 3u);
    std::set<const AudioClip*> drawn;
    // If the draws are even, the chance that 60 of them miss a given variant out of three is
    // (2/3)^60, below one in ten billion, and the fixed seed makes the outcome repeatable.
    for (int i = 0; i < 60; ++i) {
        manager().PlayRandomized("whoosh");
        ASSERT_NE(std::find(variants.begin(), variants.end(), Whoosh().clip), variants.end());
        drawn.insert(Whoosh().clip.get());
        runner.Step();
        EXPECT_TRUE(Whoosh().isPlaying());
    }
    EXPECT_EQ(drawn.size(), variants.size());
}

TEST_F(AudioManagerMainTest, EffectsSwitchSilencesEffectsButNotMusicNorRandomizeSfx) {
    // The music starts before the effects are switched off, so the later check shows that the
    // switch leaves running music alone.
    manager().PlayMainMusic();
    manager().DisableSFX();
    manager().Play("start");
    manager().PlayRandomized("whoosh");
    manager().PlaySingle(GameSounds::Get(GameSounds::kJumpAir));
    runner.Step();
    EXPECT_FALSE(Named("start").isPlaying());
    EXPECT_FALSE(Whoosh().isPlaying());
    // PlaySingle adds one-shots to the shared effects source, so its effect is looked for there
    // and not on a named source.
    EXPECT_EQ(manager().effectsSource->oneShotCount(), 0);
    EXPECT_TRUE(manager().MusicIsPlaying());

    manager().RandomizeSFX({GameSounds::Get(GameSounds::kCoin)});
    EXPECT_TRUE(manager().EffectSourceIsPlaying()) << "RandomizeSFX ignores the switch";

    // Switching effects back on is followed by a fresh Play, since the earlier calls made while it
    // was off were dropped.
    manager().EnableSFX();
    manager().Play("start");
    EXPECT_TRUE(Named("start").isPlaying());
}

TEST_F(AudioManagerMainTest, MusicFollowsTheSourceSwitchAndTheButtonTogglesIt) {
    runner.Step();
    EXPECT_FALSE(manager().MusicIsPlaying()) << "the music waits for the game to ask";
    manager().PlayMainMusic();
    // Running one second past the clip's length forces a wrap. The position is then about 1 s,
    // which is why the check for more than 0.5 s below can tell a continued loop from a restart at
    // zero.
    runner.StepSeconds(manager().musicSource->clip->length() + 1.0);
    EXPECT_TRUE(manager().MusicIsPlaying()) << "the music loops";
    manager().PlayMainMusic();
    EXPECT_GT(manager().musicSource->time(), 0.5f) << "asking again does not restart it";
    manager().StopMainMusic();
    EXPECT_FALSE(manager().MusicIsPlaying());

    // Off, then on again: the click sounds both ways.
    manager().PlayMainMusic();
    // The first pass expects the music muted and silent, the second expects it back.
    for (const bool playsAfter : {false, true}) {
        // Stopping the click first means that a playing button sound must come from this press and
        // not from the previous pass.
        manager().StopSound("button");
        manager().MusicButtonPressed();
        runner.Step();
        EXPECT_EQ(manager().musicMuted, !playsAfter);
        EXPECT_EQ(manager().MusicIsPlaying(), playsAfter);
        EXPECT_TRUE(Named("button").isPlaying());
    }
}

TEST_F(AudioManagerMainTest, MixerRoutesAndListenerSwitches) {
    AudioSource& music = *manager().musicSource;
    ASSERT_NE(manager().lowMixer, nullptr);
    // Switching mixers only changes which group the music source feeds; the lower gain of the low
    // group is what makes it quieter.
    EXPECT_EQ(music.outputGroup, manager().normalMixer);
    manager().SetLowMixer();
    EXPECT_EQ(music.outputGroup, manager().lowMixer);
    EXPECT_LT(manager().lowMixer->gain(), manager().normalMixer->gain());
    manager().SetnormalMixer();
    EXPECT_EQ(music.outputGroup, manager().normalMixer);

    manager().DisableAudioLisner();
    // The listener volume scales everything heard, so these two calls act on a global value and
    // not on a source.
    EXPECT_EQ(AudioListener::volume, 0.0f);
    manager().EnableAudioLisner();
    EXPECT_EQ(AudioListener::volume, 1.0f);
}

TEST_F(AudioManagerMainTest, EffectsSourceLayersOneShotsAndKeepsTheRandomPitch) {
    AudioSource& effects = *manager().effectsSource;
    manager().PlaySingle(GameSounds::Get(GameSounds::kJumpAir));
    manager().PlaySingle(GameSounds::Get(GameSounds::kJumpAir));
    // Both calls use the same source, and the second must not cut off the first.
    EXPECT_EQ(effects.oneShotCount(), 2);

    const std::vector clips = {GameSounds::Get(GameSounds::kCoin), GameSounds::Get(GameSounds::kButton)};
    for (int i = 0; i < 20; ++i) {
        manager().RandomizeSFX(clips);
        // Pitch and clip are both drawn anew on each call, so the bounds and the membership are
        // checked every time.
        EXPECT_GE(effects.pitch, manager().lowPitchRange);
        EXPECT_LE(effects.pitch, manager().highPitchRange);
        EXPECT_NE(std::find(clips.begin(), clips.end(), effects.clip), clips.end());
    }
    // Closing the range to a single value makes the drawn pitch predictable, which allows the
    // exact comparison below.
    manager().lowPitchRange = manager().highPitchRange = 1.2f;
    manager().RandomizeSFX(clips);
    manager().PlaySingle(GameSounds::Get(GameSounds::kJumpAir));
    EXPECT_EQ(effects.pitch, 1.2f) << "later one-shots keep the pitch";

    LogCapture log;
    manager().RandomizeSFX({});
    EXPECT_EQ(log.Entries().size(), 1u) << "an empty list is one log line, not a crash";
}

TEST_F(AudioManagerMainTest, SurvivesReloadsAndEachReloadedCopyRemovesItself) {
    // The raw address is kept only for comparison, to prove that the surviving manager is the
    // original and not a replacement.
    AudioManagerMain* first = AudioManagerMain::instance.get();
    manager().PlayMainMusic();
    manager().DisableSFX();
    runner.Step(30);
    const float musicTime = manager().musicSource->time();

    for (int reload = 1; reload <= 2; ++reload) {
        runner.scene().LoadScene(0);
        // Each load builds another manager, and this frame lets the copy notice the existing
        // instance and remove itself.
        runner.Step();
        EXPECT_EQ(LiveManagers(), 1) << "reload " << reload;
        EXPECT_EQ(AudioManagerMain::instance.get(), first);
        EXPECT_TRUE(manager().sfxDisabled) << "settings carry over";
        EXPECT_TRUE(manager().MusicIsPlaying());
        EXPECT_EQ(Voices(), 1) << "one music voice, not two";
    }
    // The music clip is at least 8 s long and only a fraction of that has run, so the position
    // cannot have wrapped and a larger value means uninterrupted playback.
    EXPECT_GT(manager().musicSource->time(), musicTime) << "the music ran on through the reloads";
    // The first load counts too: one at start plus two reloads.
    EXPECT_EQ(runner.scene().loadCount(), 3);

    manager().EnableSFX();
    manager().Play("start");
    EXPECT_TRUE(Named("start").isPlaying()) << "the first scene's sources still play";

    // A reload asked for during a frame, the way the game does it.
    struct Reloader : Component {
        void Update() override {
            if (!asked) scene().LoadScene(0);
            asked = true;
        }
        bool asked = false;
    };
    runner.scene().CreateObject("reloader").AddComponent<Reloader>();
    // The first frame makes the request, the second leaves time for the extra manager to go.
    runner.Step(2);
    EXPECT_EQ(LiveManagers(), 1);
    EXPECT_EQ(AudioManagerMain::instance.get(), first);
}

// A loop's wrap from last sample to first is no bigger a step than the sound takes either side of
// the seam.
bool Seamless(const std::vector<float>& s) {
    // The loop below reaches back to s[size - 256], so the sound needs at least 256 samples.
    constexpr size_t kNear = 256;
    double sum = 0.0;
    for (size_t i = 1; i < kNear; ++i) {
        // For i = 1 this takes the first two samples and the last two, then works inwards; the
        // wrap itself is never part of the average.
        const double head = s[i] - s[i - 1], tail = s[s.size() - i] - s[s.size() - i - 1];
        sum += head * head + tail * tail;
    }
    const double rmsStep = std::sqrt(sum / (2.0 * (kNear - 1)));
    // With a typical step of 0.01 the wrap may jump by up to 0.0401. The small constant keeps
    // near-silent ends from failing on rounding.
    return std::abs(s.front() - s.back()) <= 4.0 * rmsStep + 1e-4;
}

// Largest absolute sample, or 0 for an empty sound, which then fails the audibility check.
float Peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (const float v : s) p = std::max(p, std::abs(v));
    return p;
}

TEST(GameSoundsTest, EverySoundIsAudibleWithinRangeAndMadeOnce) {
    for (const std::string_view name :
         {GameSounds::kStart, GameSounds::kCoin, GameSounds::kButton, GameSounds::kJumpAir, GameSounds::kJumpObstacle,
          GameSounds::kJumpGymnastics, GameSounds::kRun, GameSounds::kSwim, GameSounds::kSkate, GameSounds::kCrowd,
          GameSounds::kMusic}) {
        const auto clip = GameSounds::Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(Peak(clip->samples()), 0.1f) << name;
        EXPECT_LE(Peak(clip->samples()), 1.0f) << name;
        // The comparison is of pointers, so equality means the very same clip object and not one
        // with equal samples.
        EXPECT_EQ(GameSounds::Get(name), clip) << name << " is cached";
    }
    // The eleven names above are thus the complete set; a new sound has to be added to that list
    // as well as to this count.
    EXPECT_EQ(GameSounds::All().size(), 11u);
    LogCapture log;
    // An unknown name yields null and one log line, so callers can test the result.
    EXPECT_EQ(GameSounds::Get("nope"), nullptr);
    EXPECT_EQ(log.Entries().size(), 1u);
}

// Lengths are known before any sample is made; each recipe must make exactly its stated length.
TEST(GameSoundsTest, EveryClipMakesTheLengthItStatedWhenFirstPlayed) {
    LogCapture log;
    for (const auto& [name, clip] : GameSounds::All()) EXPECT_EQ(clip->samples().size(), static_cast<size_t>(clip->frames())) << name;
    // The streamed message is evaluated only if the check fails, so front() is reached only when
    // there is an entry.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front();
}

TEST(GameSoundsTest, OneShotsOpenAndCloseInSilenceAndLoopsAreSeamless) {
    for (const std::string_view name : {GameSounds::kStart, GameSounds::kCoin, GameSounds::kButton,
                                        GameSounds::kJumpAir, GameSounds::kJumpObstacle, GameSounds::kJumpGymnastics}) {
        const auto& s = GameSounds::Get(name)->samples();
        // A one-shot that began or ended far from zero would make the speaker jump, heard as a
        // click.
        EXPECT_LT(std::abs(s.front()), 0.01f) << name;
        EXPECT_LT(std::abs(s.back()), 0.01f) << name;
    }
    for (const std::string_view name :
         {GameSounds::kRun, GameSounds::kSwim, GameSounds::kSkate, GameSounds::kCrowd, GameSounds::kMusic})
        EXPECT_TRUE(Seamless(GameSounds::Get(name)->samples())) << name;

    // The test itself: a loop cut from filtered noise at an arbitrary point does click.
    const auto& crowd = GameSounds::Get(GameSounds::kCrowd)->samples();
    EXPECT_FALSE(Seamless({crowd.begin() + 1000, crowd.begin() + 20000}));

    const float music = GameSounds::Get(GameSounds::kMusic)->length();
    EXPECT_GE(music, 8.0f);
    EXPECT_LE(music, 16.0f);
}

}  // namespace
}  // namespace medley
