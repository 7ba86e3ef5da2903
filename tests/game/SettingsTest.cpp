/*
 * Plays the settings panel in the full game scene through finger taps and checks each switch where
 * it takes effect: the stored key, the look of the toggle, the listener, the mixer's output, the
 * vibration pulses and the clock. A test puts any stored values in place, calls Load, then taps
 * and steps frames. The in-memory store outlives scene reloads, which is how a switch's setting
 * reaches the next scene. A reload replaces the scene's objects, so they are looked up again
 * afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingVibration.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Storage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManagerMain.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/content/GameScene.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/ui/SettingsHolder.h"

namespace medley {
namespace {

// The real game scene on level 2 (no tutorial writes the time scale), driven by finger taps.
class SettingsTest : public ::testing::Test {
protected:
    // Static state left by earlier tests is cleared first, and the store is filled before Load
    // because the scene reads it while loading.
    void SetUp() override {
        Platform::Reset();
        AudioListener::Reset();
        store.SetInt("LevelSaveID", 2);
        store.SetInt("CoinSaveID", 40);
        Storage::Use(&store);
        Random::Seed(3);
    }
    void TearDown() override {
        // The scene goes first, while the storage and platform it may still use are in place.
        runner.reset();
        Storage::Use(nullptr);
        AudioListener::Reset();
        Platform::Reset();
    }
    // Overwrites the level from SetUp, so a test picks its level here. Other keys must be in the
    // store before this call. The step lets the new scene run its first frame.
    void Load(int level = 2) {
        store.SetInt("LevelSaveID", level);
        runner = std::make_unique<HeadlessRunner>([](Scene& s) { GameScene::Build(s, {}); });
        runner->Step();
    }

    // The name must exist, though the object may be inactive, as the closed panel is. The
    // reference is good only until the next reload.
    GameObject& Find(const char* name) const { return *runner->scene().Find(name, true); }
    // A finger on the object's centre: the press lands on whatever is frontmost there.
    void TapOn(const char* name) const {
        const UiRect r = RectTransform::Of(Find(name)).ScreenRect();
        runner->Tap(r.min + r.size * 0.5f);
        runner->Step();
    }
    // The holder of the scene now on screen (a reload makes a new one).
    SettingsHolder& settings() const { return *Find("SettingsHolder").GetComponent<SettingsHolder>(); }
    bool panelOpen() const { return Find("SettingsPanel").activeSelf(); }
    // A live reference that grows with each pulse, so tests note its size first and compare later.
    const std::vector<int>& pulses() const { return dynamic_cast<RecordingVibration&>(Platform::vibration()).pulses; }
    bool musicPlaying() const { return AudioManagerMain::instance->MusicIsPlaying(); }
    AudioSource& Sound(const std::string& name) const {
        for (SoundClips& s : AudioManagerMain::instance->soundClips)
            if (s.clipName == name) return *s.audioSource;
        // A misspelt name fails loudly here and cannot be mistaken for a silent sound.
        throw std::runtime_error("no sound " + name);
    }
    // Background and knob of a toggle as the player sees them.
    void ExpectLooks(Image& holder, Image& knob, bool on) const {
        // Expects the knob at rest, 35 right of the middle for on and 35 left for off, so a slide
        // must have ended before this is called.
        const SettingsHolder& s = settings();
        EXPECT_EQ(holder.sprite(), on ? s.holderGreen : s.holderGrey);
        EXPECT_EQ(knob.sprite(), on ? s.activeSprite : s.notActiveSprite);
        EXPECT_FLOAT_EQ(knob.rectTransform()->anchoredPosition().x, on ? 35.0f : -35.0f);
        EXPECT_FLOAT_EQ(knob.rectTransform()->anchoredPosition().y, 0.0f);
    }
    // Expects a closed panel: the gear toggles, so with the panel open the first tap would close
    // it. The extra step brings up the new scene.
    void Reload() {
        TapOn("settings");
        TapOn("reload");
        runner->Step();
    }
    void StartRace() {
        TapOn("start");
        // Longer than the 0.75 s between the tap on start and the race.
        runner->StepSeconds(1.0);
        ASSERT_TRUE(LevelManager::instance->isPlaying);
    }

    // Declared before the runner, so it is destroyed after it.
    MemoryStore store;
    std::unique_ptr<HeadlessRunner> runner;
};

TEST_F(SettingsTest, OnAFreshStoreEveryToggleIsOnAndNothingIsChanged) {
    Load();
    SettingsHolder& s = settings();
    // The flags and the stored keys say "off", so a missing key, read as 0, means the switch is
    // on.
    EXPECT_FALSE(s.isVolumeOff || s.ismusicOff || s.isVibrateOff || s.isOpen);
    ExpectLooks(*s.volumeImage, *s.volumeStateImage, true);
    ExpectLooks(*s.musicImage, *s.musicStateImage, true);
    ExpectLooks(*s.vibrateImage, *s.vibrateStateImage, true);
    EXPECT_FALSE(panelOpen());
    EXPECT_TRUE(musicPlaying());
    EXPECT_FLOAT_EQ(AudioListener::volume, 1.0f);
    EXPECT_TRUE(Vibration::enabled());
    EXPECT_FALSE(store.HasKey("volumeSId") || store.HasKey("musicSId") || store.HasKey("vibrateSId")) << "nothing written";
}

TEST_F(SettingsTest, TheGearOpensAndClosesThePanelAndTheGameStandsStillWhileItIsOpen) {
    Load();
    TapOn("start");
    // Counted after the tap on start, which can give a pulse of its own.
    const size_t before = pulses().size();
    TapOn("settings");
    EXPECT_TRUE(panelOpen());
    EXPECT_EQ(Time::timeScale, 0.0f);
    ASSERT_EQ(pulses().size(), before + 1);
    EXPECT_EQ(pulses().back(), 35);

    const float gameTime = Time::time();
    runner->StepSeconds(2.0);
    EXPECT_FLOAT_EQ(Time::time(), gameTime);
    EXPECT_FALSE(LevelManager::instance->isPlaying) << "the start's 0.75 s wait stands still under the panel";

    TapOn("settings");
    EXPECT_FALSE(panelOpen());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(pulses().size(), before + 1) << "closing with the gear gives no pulse";
    // Enough for the whole 0.75 s wait, now that the clock moves again.
    runner->StepSeconds(0.8);
    EXPECT_TRUE(LevelManager::instance->isPlaying) << "the game goes on";

    const size_t playing = pulses().size();
    TapOn("settings");
    TapOn("settings-close");
    EXPECT_FALSE(panelOpen());
    EXPECT_EQ(Time::timeScale, 1.0f);
    // The earlier pulses unchanged, then two of 35: one for opening with the gear, one for the
    // close button.
    EXPECT_EQ(pulses(), [&] {
        std::vector<int> v(pulses().begin(), pulses().begin() + static_cast<long>(playing));
        v.insert(v.end(), {35, 35});
        return v;
    }()) << "the close button gives one";
    // Called directly, since a hidden close button cannot be tapped.
    settings().CloseSettings();
    EXPECT_EQ(pulses().size(), playing + 2) << "closing a closed panel does nothing";
}

// The tutorial stops the clock too; whoever writes the time scale last wins, so closing the panel
// during a tutorial wait lets the race run on.
TEST_F(SettingsTest, ClosingThePanelDuringATutorialWaitGivesTheLessonBackItsStop) {
    // Level 1 has the tutorial, so the clock is already at 0 when the panel opens. Closing must
    // return that 0 and not a plain 1.
    Load(1);
    TapOn("start");
    runner->StepSeconds(1.5);
    ASSERT_EQ(Time::timeScale, 0.0f) << "level 1 waits for a first touch";
    TapOn("settings");
    EXPECT_TRUE(panelOpen());
    TapOn("settings-close");
    EXPECT_FALSE(panelOpen());
    EXPECT_EQ(Time::timeScale, 0.0f) << "the lesson still waits";
    const double t = Time::time();
    runner->StepSeconds(0.5);
    EXPECT_EQ(Time::time(), t);

    // A reload from the panel ends the lesson with its scene: the menu runs.
    TapOn("settings");
    TapOn("reload");
    runner->Step();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(Find("MainMenu").activeSelf());
    runner->StepSeconds(0.5);
    // Half a second of steps must show up as game time; 0.4 leaves slack for frame rounding.
    EXPECT_GT(Time::time(), t + 0.4);
}

TEST_F(SettingsTest, TheKnobSlidesOnUnscaledTimeWhileTheGameIsPaused) {
    Load();
    TapOn("settings");
    TapOn("sfx");
    SettingsHolder& s = settings();
    EXPECT_TRUE(s.isVolumeOff);
    EXPECT_EQ(s.volumeImage->sprite(), s.holderGrey) << "the look changes at once";
    EXPECT_EQ(store.GetInt("volumeSId"), 1);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.0f);
    runner->StepSeconds(0.2);
    // The knob goes from 35 to -35. After 0.2 s it must be clearly under way and not yet home, and
    // after 0.55 s in all it must rest at -35. Game time stands still throughout, so the slide
    // cannot depend on it.
    const float x = s.volumeStateImage->rectTransform()->anchoredPosition().x;
    EXPECT_LT(x, 30.0f);
    EXPECT_GT(x, -30.0f);
    runner->StepSeconds(0.35);
    ExpectLooks(*s.volumeImage, *s.volumeStateImage, false);
    EXPECT_EQ(Time::timeScale, 0.0f);

    // Turned back before the slide ends: it heads home from where it is.
    TapOn("sfx");
    // The switch was off, so three taps make it on, off and on again, each a frame after the last.
    // An older slide that kept running could pull the knob to the wrong side.
    TapOn("sfx");
    TapOn("sfx");
    runner->StepSeconds(0.6);
    ExpectLooks(*s.volumeImage, *s.volumeStateImage, true);
    EXPECT_FLOAT_EQ(AudioListener::volume, 1.0f);
}

TEST_F(SettingsTest, MusicOffStaysSilentAcrossReloadsAndRaceEnds) {
    Load();
    ASSERT_TRUE(musicPlaying());
    TapOn("settings");
    TapOn("music");
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ(store.GetInt("musicSId"), 1);

    // The panel is still open, so reload is tapped straight away; the Reload helper would close it
    // first.
    TapOn("reload");
    runner->Step();
    EXPECT_EQ(Time::timeScale, 1.0f) << "the reloaded level does not start frozen";
    EXPECT_FALSE(panelOpen());
    EXPECT_FALSE(musicPlaying()) << "the game manager's start of the music obeys the switch";
    // Fetched after the reload, as the old holder went with its scene.
    SettingsHolder& s = settings();
    EXPECT_TRUE(s.ismusicOff);
    ExpectLooks(*s.musicImage, *s.musicStateImage, false);

    StartRace();
    // Ending the race is a second place that starts music, apart from the scene's load.
    LevelManager::instance->LevelLossed(true);
    runner->Step();
    EXPECT_FALSE(musicPlaying()) << "nor does the race end's";

    TapOn("settings");
    TapOn("music");
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(store.GetInt("musicSId"), 0);
}

TEST_F(SettingsTest, SoundEffectsStoredOffAreSilentUntilSwitchedBackOnInTheSameScene) {
    // 1 means off and must be stored before the load, since this test is about the value read at
    // start.
    store.SetInt("volumeSId", 1);
    Load();
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.0f);
    EXPECT_TRUE(AudioManagerMain::instance->sfxDisabled);
    ExpectLooks(*settings().volumeImage, *settings().volumeStateImage, false);
    // Asks for the sound as the game does; the request must be dropped, not just played at volume
    // zero.
    AudioManagerMain::instance->Play("start");
    runner->Step();
    EXPECT_FALSE(Sound("start").isPlaying());

    TapOn("settings");
    TapOn("sfx");
    EXPECT_FLOAT_EQ(AudioListener::volume, 1.0f);
    EXPECT_FALSE(AudioManagerMain::instance->sfxDisabled);
    // The same request in the same scene now has to play, so switching on must clear both the
    // listener's zero and the manager's own flag.
    AudioManagerMain::instance->Play("start");
    runner->Step();
    EXPECT_TRUE(Sound("start").isPlaying());
}

// What the sound card is fed, as the window's audio thread takes it from the mixer.
TEST_F(SettingsTest, TheSwitchesReachTheMixedOutput) {
    Load();
    const auto loudest = [&] {
        // A tenth of a second in stereo: 4800 frames at 48000 Hz, two floats each, so 9600 values.
        std::vector<float> buffer(2 * 4800);
        runner->scene().System<AudioSystem>().mixer().Render(buffer.data(), 4800, 48000);
        float peak = 0.0f;
        for (const float v : buffer) peak = std::max(peak, std::fabs(v));
        return peak;
    };
    // Sound need only pass a small threshold, while silence below is compared with exactly 0.
    EXPECT_GT(loudest(), 0.01f) << "the menu's music";
    TapOn("settings");
    TapOn("sfx");
    EXPECT_EQ(loudest(), 0.0f) << "sound effects off silences everything through the listener";
    TapOn("sfx");
    EXPECT_GT(loudest(), 0.01f);
    TapOn("music");
    runner->Step();
    EXPECT_EQ(loudest(), 0.0f) << "music off: the menu is silent";
    TapOn("reload");
    runner->Step(2);
    EXPECT_EQ(loudest(), 0.0f) << "and stays so in the reloaded level";
}

TEST_F(SettingsTest, VibrationOffStopsEveryPulseAcrossReloadsAndOnGivesOneShortOne) {
    Load();
    TapOn("settings");
    // Counted after the panel has opened, so the gear's pulse is already included.
    const size_t before = pulses().size();
    TapOn("vibration");
    EXPECT_EQ(pulses().size(), before) << "switching off gives no pulse";
    EXPECT_EQ(store.GetInt("vibrateSId"), 1);
    // Closed first because Reload begins with a tap on the gear.
    TapOn("settings-close");
    Reload();
    TapOn("start");
    EXPECT_EQ(pulses().size(), before) << "no pulse from the panel's buttons or the start, after a reload too";
    EXPECT_TRUE(settings().isVibrateOff);

    TapOn("settings");
    TapOn("vibration");
    // Opening the panel gave no pulse, as vibration was still off, so the single new one comes
    // from the switch. Its length, 20, sets it apart from the 35 of the buttons.
    ASSERT_EQ(pulses().size(), before + 1);
    EXPECT_EQ(pulses().back(), 20);
    TapOn("settings-close");
    EXPECT_EQ(pulses().back(), 35);
}

TEST_F(SettingsTest, ReloadFromThePanelStartsTheSameLevelAgainPayingAndLosingNothing) {
    Load();
    StartRace();
    // Changes the player's state mid-race, so the reload has progress to throw away.
    LevelManager::instance->OnStateButtonPressed(PlayerState::jumpingObstacle);
    TapOn("settings");
    TapOn("reload");
    runner->Step();
    EXPECT_EQ(GameManager::instance->currentLevelNumber, 2);
    EXPECT_EQ(store.GetInt("LevelSaveID"), 2);
    EXPECT_EQ(store.GetInt("CoinSaveID"), 40);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(LevelManager::instance->isPlaying) << "back on the menu";
    EXPECT_TRUE(Find("MainMenu").activeSelf());
    EXPECT_FALSE(panelOpen());
    // The reloaded level must also be playable, not merely show its menu.
    StartRace();
}

}  // namespace
}  // namespace medley
