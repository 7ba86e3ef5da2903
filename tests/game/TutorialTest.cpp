/*
 * Drives whole game scenes frame by frame to pin down how the first level's lessons stop a race
 * and let it go again. TutorialRace records the tutorial, good and bad events while its helpers
 * press the screen and the buttons, and the tests compare that record with the clock, the racers'
 * positions, the player's volume and the hint pictures. A typical test calls Start, answers the
 * opening tap wait with Touch, then steps until a button wait comes up and answers that with
 * Click. Levels 2 and 12 are run to show that no wait begins there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/EnemyCharcter.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/core/GameManager.h"
#include "game/core/RaceEvents.h"
#include "game/effects/EmojiParticles_Manager.h"
#include "engine/fx/ParticleEffect.h"
#include "game/tutorial/SwipeHintImage.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/StattePressButton.h"
#include "game/ui/UIManager.h"
#include "GameSceneFixture.h"

namespace medley {
namespace {

// A race started by the start button, with the tutorial's events and the race's results recorded
// and the player's fingers on the screen and the buttons, as in the window.
struct TutorialRace : GameSceneFixture {
    // Events become short strings such as "tap 0" or "end button", so a whole course of lessons
    // can be compared as one list. The listener is set after the base has built the scene, so
    // events raised during that construction are not recorded. It captures this, which is why the
    // destructor has to take it away.
    explicit TutorialRace(int levelNumber) : GameSceneFixture(levelNumber) {
        RaceEvents::Listen([this](const std::string& ev, const RaceEvents::Fields& f) {
            // The start of a wait carries its kind and index; an event without a wait field is
            // taken as an end and carries only what ended. A missing index shows up as -1.
            if (ev == "tutorial")
                waits.push_back(f.contains("wait") ? std::string(f.value("wait", "")) + " " + std::to_string(f.value("index", -1))
                                                   : "end " + std::string(f.value("end", "")));
            if (ev == "bad") ++badActions;
            if (ev == "bad" || ev == "good") judged.push_back(ev);
        });
    }
    // Runs before the recording vectors are destroyed and before the base tears the scene down, so
    // a late event cannot write into dead members.
    ~TutorialRace() { RaceEvents::Listen({}); }

    // A failed assertion here leaves only this function, so the test body goes on after it. The
    // race gets up to 60 frames to begin playing.
    void Start() {
        UIManager::instance->OnStartButtonPressed();
        ASSERT_TRUE(StepUntil([&] { return level().isPlaying; }, 60));
    }
    // False when it never came within the frames.
    bool StepUntil(const std::function<bool()>& done, int frames) {
        // The condition is asked before every step and once more at the end, so one already met
        // costs no frame, and one that never holds is asked frames + 1 times. Some tests pass a
        // lambda that notes what it sees and returns false, to watch a fixed stretch of race.
        for (int i = 0; i < frames && !done(); ++i) runner->Step();
        return done();
    }
    // The press gets a frame of its own and the release is left for whichever step comes next, so
    // what a test sees right after Touch is the answer to the press alone.
    void Touch(glm::vec2 at) {
        runner->PointerDown(at);
        runner->Step();
        runner->PointerUp(at);
    }
    // A press and release on the button's middle, taken in the next frame's input step.
    void Click(StattePressButton& button) {
        const UiRect r = RectTransform::Of(button.gameObject()).ScreenRect();
        runner->PointerDown(r.min + r.size * 0.5f);
        runner->PointerUp(r.min + r.size * 0.5f);
        runner->Step();
    }

    enum class Finger { quick, held };
    // A press and release on the named object's middle: inside one frame, or held for a few.
    void PressOn(const char* name, Finger finger) {
        // The true lets Find return inactive objects as well. The result is not checked, so the
        // name has to exist in the scene.
        const UiRect r = RectTransform::Of(*runner->scene().Find(name, true)).ScreenRect();
        const glm::vec2 at = r.min + r.size * 0.5f;
        runner->PointerDown(at);
        // Press and release now land in different frames, so a lesson that wrongly listened to
        // just one of them would show it.
        if (finger == Finger::held) runner->Step(5);
        runner->PointerUp(at);
        runner->Step();
    }
    bool settingsOpen() const { return runner->scene().Find("SettingsPanel", true)->activeSelf(); }

    TutorialManager& tutorial() const { return *level().tutorialManager; }
    PlayercharcterHolder& player() const { return *level().playercharcterHolder; }
    float playerVolume() const { return player().loopAudioSource->volume; }
    // Every racer's z, to see the whole race stand still.
    std::vector<float> racers() const {
        // The player comes first, then the enemies that exist and are active. An enemy being
        // switched off shortens the list, so comparing two lists notices that as well as movement.
        std::vector<float> z{player().transform().position().z};
        for (const auto& e : level().enemyCharcter)
            if (e && e->gameObject().activeInHierarchy()) z.push_back(e->transform().position().z);
        return z;
    }
    bool handShown() const { return SwipeHintImage::instance->targetImgRect->gameObject().activeInHierarchy(); }
    bool dimmed() const { return UIManager::instance->controllsBGImage->activeSelf(); }
    StattePressButton* marked() const {
        // Gives the first button flagged waitCorrect, or null when there is none, so callers
        // dereference it only once a button wait has been seen.
        for (const auto& b : level().buttons)
            if (b->waitCorrect) return b.get();
        return nullptr;
    }
    // Holds for a second of frames: nothing moves and the game clock stays where it is.
    void ExpectStandingStill() {
        // The readings are compared exactly, so even the smallest drift fails. Call this only once
        // the stop has taken hold: a frame that still runs would move the racers between the two
        // readings.
        const auto before = racers();
        const double clock = Time::time();
        runner->Step(60);
        EXPECT_EQ(racers(), before);
        EXPECT_EQ(Time::time(), clock);
        EXPECT_EQ(Time::timeScale, 0.0f);
    }

    std::vector<std::string> waits;
    int badActions = 0;
    std::vector<std::string> judged;
};

// Answers three waits in turn, a tap and two button presses, checking before each answer that the
// race is frozen and after it that the clock and the sound are back.
TEST(Tutorial, LevelOneStopsForATouchAndThenForTheHandsButtonTwice) {
    TutorialRace race(1);
    race.Start();
    // The tap wait: right at the start, with the card up and the player's run silent.
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(race.tutorial().uiHint->activeSelf());
    EXPECT_EQ(race.playerVolume(), 0.0f);
    EXPECT_EQ(race.waits, (std::vector<std::string>{"tap 0"}));
    race.ExpectStandingStill();
    // Whatever else wrote the clock or the volume meanwhile, the wait's end sets them running.
    Time::timeScale = 0.5f;
    race.player().SetAudiosourcevolume(0.3f);
    race.Touch(Screen::size() * 0.5f);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(race.tutorial().uiHint->activeSelf());
    EXPECT_EQ(race.playerVolume(), 1.0f);

    const auto& buttons = race.level().buttons;  // run, hurdles
    // With two buttons, hint 1 marks 1 % 2 = 1, the hurdles, and hint 2 marks 2 % 2 = 0, the run.
    // Index 0 was the tap wait, so the loop starts at 1.
    for (const size_t hint : {1u, 2u}) {
        SCOPED_TRACE(hint);
        // 900 frames are 15 seconds at 60 a second. The ASSERT ends the test if the mark never
        // comes, since the marked button is dereferenced below.
        ASSERT_TRUE(race.StepUntil([&] { return race.tutorial().waitMark; }, 900));
        StattePressButton* marked = race.marked();
        ASSERT_EQ(marked, buttons[hint % buttons.size()].get()) << "hint i marks button i modulo the count";
        EXPECT_TRUE(race.handShown());
        EXPECT_EQ(SwipeHintImage::instance->transform().position(), marked->transform().position());
        EXPECT_TRUE(race.dimmed());
        // Words name the button, over the dim and clear of the hand and the button.
        const Text& line = *UIManager::instance->controllsHintText;
        EXPECT_TRUE(line.gameObject().activeInHierarchy());
        EXPECT_EQ(line.text(), hint == 1 ? "Tap Hurdle!" : "Tap Run!");
        // The text's parent serves as its card. Two rectangles are apart when one ends before the
        // other begins on either axis, and the strict comparisons make touching edges count as
        // overlap.
        const UiRect card = RectTransform::Of(line.transform().parent()->gameObject()).ScreenRect();
        for (const UiRect other : {RectTransform::Of(marked->gameObject()).ScreenRect(),
                                   RectTransform::Of(SwipeHintImage::instance->targetImgRect->gameObject()).ScreenRect()})
            EXPECT_TRUE(card.min.y > other.max().y || card.max().y < other.min.y || card.min.x > other.max().x ||
                        card.max().x < other.min.x);
        EXPECT_EQ(race.playerVolume(), 0.0f);
        EXPECT_EQ(Time::timeScale, 1.0f) << "the game runs one more frame";
        // The stop takes hold one frame after waitMark is set, so this step has to pass before
        // stillness can be measured.
        race.runner->Step();
        race.ExpectStandingStill();

        // The other button does its usual work (here a wrong switch) but the wait goes on.
        StattePressButton& other = *buttons[(hint + 1) % buttons.size()];
        // The count carries over from the earlier hint, so it is compared with its value just
        // before the press.
        const int bad = race.badActions;
        race.Click(other);
        EXPECT_EQ(race.badActions, bad + 1);
        EXPECT_TRUE(race.tutorial().waitMark);
        EXPECT_EQ(race.marked(), marked);
        EXPECT_TRUE(race.handShown());
        race.ExpectStandingStill();

        race.Click(*marked);
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_EQ(race.playerVolume(), 1.0f);
        EXPECT_FALSE(race.handShown());
        EXPECT_FALSE(race.dimmed());
        EXPECT_FALSE(UIManager::instance->controllsHintText->gameObject().activeInHierarchy());
        EXPECT_EQ(race.marked(), nullptr);
        // A restored timeScale alone would not prove that the player runs, so six frames must also
        // carry it forward along z.
        const float z = race.player().transform().position().z;
        race.runner->Step(6);
        EXPECT_GT(race.player().transform().position().z, z);
    }

    // The third area and the rest of the race run on without a stop, whatever the outcome.
    bool stopped = false;
    // Returning false uses up all 1800 frames, and stopped stays true once set, so a stop seen
    // after any one frame is enough to fail.
    race.StepUntil([&] {
        stopped = stopped || Time::timeScale == 0.0f;
        return false;
    }, 30 * 60);
    EXPECT_FALSE(stopped);
    EXPECT_EQ(race.waits,
              (std::vector<std::string>{"tap 0", "end tap", "button 1", "end button", "button 2", "end button"}));
}

// Runs eight cases, two kinds of wait by two ways to close the panel by two kinds of press, each
// in a fresh race. Pressing the gear a second time is one of the ways to close.
TEST(Tutorial, AWaitHoldsAcrossTheSettingsOpenedAndClosedAndEndsOnlyOnItsOwnAnswer) {
    using Finger = TutorialRace::Finger;
    for (const bool buttonWait : {false, true})
        for (const char* close : {"settings", "settings-close"})
            for (const Finger finger : {Finger::quick, Finger::held}) {
                SCOPED_TRACE(std::string(buttonWait ? "button wait" : "tap wait") + ", closed by " + close +
                             (finger == Finger::quick ? ", quick taps" : ", held presses"));
                TutorialRace race(1);
                race.Start();
                if (buttonWait) {
                    race.Touch(Screen::size() * 0.5f);
                    ASSERT_TRUE(race.StepUntil([&] { return race.tutorial().waitMark; }, 900));
                    race.runner->Step();
                }
                // Copied during the wait, so a wait ended or begun by the presses on the gear and
                // the panel would make the lists differ.
                const auto waits = race.waits;
                // Reads the scene anew at each call. A button wait counts as shown only while the
                // hand, the dimming and the mark are all there.
                const auto lessonShown = [&] {
                    return buttonWait ? race.handShown() && race.dimmed() && race.marked() != nullptr
                                      : race.tutorial().uiHint->activeSelf();
                };

                race.PressOn("settings", finger);
                ASSERT_TRUE(race.settingsOpen());
                race.ExpectStandingStill();
                race.PressOn(close, finger);
                EXPECT_FALSE(race.settingsOpen());
                EXPECT_EQ(race.waits, waits) << "neither the gear nor the panel answered the lesson";
                EXPECT_TRUE(lessonShown());
                EXPECT_EQ(race.playerVolume(), 0.0f);
                race.ExpectStandingStill();

                // The lesson must still take its own answer after the panel has gone: the marked
                // button, or a touch in the middle of the screen for the tap wait.
                if (buttonWait) race.Click(*race.marked());
                else race.Touch(Screen::size() * 0.5f);
                EXPECT_EQ(Time::timeScale, 1.0f);
                EXPECT_EQ(race.playerVolume(), 1.0f);
                EXPECT_FALSE(lessonShown());
                EXPECT_EQ(race.waits.back(), buttonWait ? "end button" : "end tap");
            }
}

// In a button wait a wrong press gets its bad action and its red flash, faces and sign there and
// then, with the clock stopped; the hand's button then gets only its good one.
TEST(Tutorial, AWrongPressInAWaitIsAnsweredAtOnceAndTheRightOneOnlyWithGood) {
    TutorialRace race(1);
    race.Start();
    race.Touch(Screen::size() * 0.5f);
    ASSERT_TRUE(race.StepUntil([&] { return race.tutorial().waitMark; }, 900));
    race.runner->Step();
    const auto& buttons = race.level().buttons;
    StattePressButton* marked = race.marked();
    Scene& s = race.runner->scene();
    // The flash is judged by its alpha, which is back at 0 once it has faded.
    const Image& flash = *s.Find("DamageImageEffect", true)->GetComponent<Image>();
    const GameObject& sign = *s.Find("BadActionSign", true);
    // Adds up the live particles of all the bad emoji effects, so 0 means that every face is gone.
    const auto faces = [&] {
        size_t live = 0;
        for (const auto& fx : EmojiParticles_Manager::instance->badEmojiParticles) live += fx->particles().size();
        return live;
    };

    // Hint 1 marks button 1, so with two buttons (1 + 1) % 2 = 0 picks the wrong one.
    race.Click(*buttons[(1 + 1) % buttons.size()]);
    EXPECT_EQ(race.judged, (std::vector<std::string>{"bad"}));
    EXPECT_EQ(race.badBursts, 1);
    // These frames pass with timeScale at 0, so an effect driven by the scaled clock would make no
    // progress in them.
    race.runner->Step(6);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_GT(flash.color().w, 0.1f) << "the flash is up with the clock stopped";
    EXPECT_TRUE(sign.activeInHierarchy());
    EXPECT_GT(faces(), 0u);
    race.ExpectStandingStill();
    // With the 6 and the 60 frames before, this gives the effects 126 frames, a little over two
    // seconds, to finish while the lesson still waits.
    race.runner->Step(60);
    EXPECT_EQ(flash.color().w, 0.0f);
    EXPECT_EQ(faces(), 0u) << "the faces have flown by the time the lesson is answered";

    race.Click(*marked);
    EXPECT_EQ(race.judged, (std::vector<std::string>{"bad", "good"}));
    race.runner->Step(6);
    EXPECT_EQ(race.badBursts, 1);
    EXPECT_EQ(faces(), 0u);
    EXPECT_EQ(flash.color().w, 0.0f) << "no red for the right choice";
}

// The lesson and the open panel both hold the clock at 0 here. Ending the lesson must leave the
// panel's hold in place until the panel is closed too.
TEST(Tutorial, AnAnswerUnderTheOpenSettingsLeavesThePanelsStop) {
    TutorialRace race(1);
    race.Start();
    race.Touch(Screen::size() * 0.5f);
    ASSERT_TRUE(race.StepUntil([&] { return race.tutorial().waitMark; }, 900));
    race.runner->Step();
    race.PressOn("settings", TutorialRace::Finger::quick);
    // A key reaches the marked button under the panel.
    race.marked()->OnButtonPressed();
    race.runner->Step();
    EXPECT_EQ(race.waits.back(), "end button");
    race.ExpectStandingStill();
    race.PressOn("settings-close", TutorialRace::Finger::quick);
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST(Tutorial, ATouchAlreadyHeldWhenTheWaitBeginsEndsItAtOnce) {
    TutorialRace race(1);
    // The finger goes down before the race starts and is never lifted, so the wait meets a touch
    // held from before and not a new press.
    race.runner->PointerDown({10.0f, 10.0f});
    race.Start();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(race.tutorial().uiHint->activeSelf());
    // The wait did begin, as its event shows, but it was over within the frames that Start ran.
    EXPECT_EQ(race.waits, (std::vector<std::string>{"tap 0", "end tap"}));
}

TEST(Tutorial, ARetriedFirstLevelTeachesAgain) {
    TutorialRace race(1);
    race.Start();
    race.Touch(Screen::size() * 0.5f);
    ASSERT_TRUE(race.StepUntil([&] { return race.tutorial().waitMark; }, 900));
    race.Click(*race.marked());
    const int loads = race.runner->scene().loadCount();
    UIManager::instance->OnRestartButtonPressed();
    // Gives the restart a frame in which to load the scene again; exactly one more load is
    // expected.
    race.runner->Step();
    ASSERT_EQ(race.runner->scene().loadCount(), loads + 1);
    EXPECT_EQ(GameManager::instance->currentLevelNumber, 1);
    // The listener outlives the reload and the list still holds the first run's entries, so they
    // are dropped before the second run is compared.
    race.waits.clear();

    race.Start();
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(race.tutorial().uiHint->activeSelf());
    race.Touch(Screen::size() * 0.5f);
    ASSERT_TRUE(race.StepUntil([&] { return race.tutorial().waitMark; }, 900));
    EXPECT_EQ(race.waits, (std::vector<std::string>{"tap 0", "end tap", "button 1"}));
    // Back at hint 1: the lesson answered before the restart is not remembered.
    EXPECT_EQ(race.marked(), race.level().buttons[1].get());
}

TEST(Tutorial, LevelsFromTwoOnNeverStop) {
    for (const int levelNumber : {2, 12}) {
        SCOPED_TRACE(levelNumber);
        TutorialRace race(levelNumber);
        race.Start();
        bool stopped = false, hinted = false;
        // Twenty seconds of race, whatever its outcome.
        race.StepUntil([&] {
            // Both flags can only go from false to true, so a stop or a hint seen after any one of
            // the 1200 frames fails the test.
            stopped = stopped || Time::timeScale == 0.0f;
            hinted = hinted || race.handShown() || race.dimmed() || race.tutorial().uiHint->activeSelf();
            return false;
        }, 20 * 60);
        EXPECT_FALSE(stopped);
        EXPECT_FALSE(hinted);
        // An empty list also rules out a wait that began and ended inside one frame, which the
        // checks between frames would miss.
        EXPECT_TRUE(race.waits.empty());
    }
}

}  // namespace
}  // namespace medley
