/*
 * Drives races in the real game scene and checks how the level answers to outcomes, bonus actions
 * and state buttons. Each test builds a RaceFixture, which starts the race, then calls the level's
 * methods directly instead of running the course to the finish line. The end of a race is a chain
 * of timed waits, so those tests step the scene to just before and just after a moment and check
 * both sides of it. The singletons the tests read belong to the scene that is up, so a fixture
 * must be alive while they are used, and one scene ends before the next is built.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/gfx/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/AudioManagerMain.h"
#include "game/characters/EnemyCharcter.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/core/EndResultArea.h"
#include "game/core/GameManager.h"
#include "game/effects/EmojiParticles_Manager.h"
#include "game/tutorial/SwipeHintImage.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/StateButtonsHolder.h"
#include "game/ui/StattePressButton.h"
#include "game/ui/UIManager.h"
#include "game/ui/UnlockSkillPanel.h"
#include "game/ui/WinPanel.h"
#include "GameSceneFixture.h"

namespace medley {
namespace {

// Compares by distance, with a tolerance of 1e-4 for rounding in the transforms. The name of the
// object goes into the failure, since one test calls this for several racers and the camera.
void ExpectAt(const Transform& t, const glm::vec3& at) {
    EXPECT_LT(glm::length(t.position() - at), 1e-4f) << t.gameObject().name;
}

// A race on `levelNumber`, started with the start button's call and run until the racers move.
struct RaceFixture : GameSceneFixture {
    // The wait of 0.8 s carries the scene past the start, so a test body finds the player already
    // moving. Checks with exact times count from the end of this constructor, not from StartGame.
    explicit RaceFixture(int levelNumber) : GameSceneFixture(levelNumber) {
        GameManager::instance->StartGame();
        runner->StepSeconds(0.8);
    }
    PlayercharcterHolder& player() const { return *level().playercharcterHolder; }
    UIManager& ui() const { return *UIManager::instance; }
    // What the HUD shows; a HUD without the part reads as nothing shown.
    bool WinPanelShown() const { return ui().winPanel && ui().winPanel->gameObject().activeSelf(); }
    bool LossPanelShown() const { return ui().lossPanel && ui().lossPanel->activeSelf(); }
    // Where the bonus bar is heading: its tween is run to the end.
    float BonusFill() const {
        Image* fill = ui().bonusSliderImage.get();
        // Expected fills run from 0 to 1, so -1 makes a missing bar fail the comparison instead of
        // passing for an empty one.
        if (!fill) return -1.0f;
        // The tests read the bar right after an action without stepping a frame. Completing the
        // tween puts the fill at its end value; a plain read could catch it on the way there.
        Tweens::KillTweensOf(*fill, true);
        return fill->fillAmount();
    }
    std::string BonusText() const { return ui().bonusText ? ui().bonusText->text() : std::string(); }
};

// Nothing is called here after the fixture is built: all that is checked comes from StartGame and
// the 0.8 s that follow it.
TEST(RaceControl, StartingTheRaceRunsPressesTheRunButtonAndSwapsMusicForTheCrowd) {
    RaceFixture race(2);
    LevelManager& level = race.level();
    EXPECT_TRUE(level.isPlaying);
    EXPECT_EQ(race.player().playerState, PlayerState::runningNormal);
    EXPECT_TRUE(race.player().isMoving);
    StattePressButton& run = *level.buttons.front();
    EXPECT_EQ(run.transform().localScale(), glm::vec3(1.1f)) << "the run button is shown selected";
    EXPECT_EQ(run.stateButtonsHolder->lastBGActivated.get(), &run);
    EXPECT_FALSE(AudioManagerMain::instance->MusicIsPlaying());
    EXPECT_TRUE(level.stadiumBgSounds->isPlaying());
}

// A race starts at multiplier 1, so the first good action gives 2 and the fourth gives 5, where
// the default cap holds the fifth and sixth. The bar shows the multiplier over 5: the first action
// fills it to 2 / 5 = 0.4.
TEST(RaceControl, GoodActionsClimbToTheCapAndChargeFromFive) {
    RaceFixture race(3);
    LevelManager& level = race.level();
    const int expected[] = {2, 3, 4, 5, 5, 5};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        level.OnGoodAction();
        EXPECT_EQ(level.currentMultiply, expected[i]);
        EXPECT_EQ(race.BonusText(), "x" + std::to_string(expected[i]));
        EXPECT_FLOAT_EQ(race.BonusFill(), expected[i] / 5.0f);
        // Index 3 is the fourth action, the one that brings the multiplier to 5, so the charge
        // begins exactly when the cap is reached.
        EXPECT_EQ(race.player().chargeParticles->isPlaying(), i >= 3) << "charge from the fourth good action";
    }
    // Only the difference counts, so bursts from before the bad action don't disturb the check.
    const int badBefore = EmojiParticles_Manager::instance->badBursts;
    level.OnBadAction();
    EXPECT_EQ(level.currentMultiply, 1);
    EXPECT_EQ(race.BonusText(), "x1");
    // The multiplier falls back to 1, but the bar is emptied completely: it reads 0, not 1 / 5 =
    // 0.2.
    EXPECT_FLOAT_EQ(race.BonusFill(), 0.0f);
    // Asks only that no new particles come out. Those already in the air may still be fading,
    // which isPlaying could report as playing.
    EXPECT_FALSE(race.player().chargeParticles->isEmitting());
    EXPECT_EQ(EmojiParticles_Manager::instance->badBursts, badBefore + 1);
}

// The bought value is clamped: 12 gives a cap of 10, while 7 and 5 stand as they are. Fifteen
// actions from multiplier 1 would lead to 16 without a cap, so each of the three caps is surely
// reached.
TEST(RaceControl, TheShopRaisesTheCapUpToTen) {
    for (const auto& [bought, cap] : {std::pair{12, 10}, std::pair{7, 7}, std::pair{5, 5}}) {
        SCOPED_TRACE(bought);
        RaceFixture race(3);
        race.level().SetMaxMultiplier(bought);
        for (int i = 0; i < 15; ++i) race.level().OnGoodAction();
        EXPECT_EQ(race.level().currentMultiply, cap);
        EXPECT_FLOAT_EQ(race.BonusFill(), 1.0f);
    }
}

TEST(RaceControl, TheBonusWalkAndThePayFollowTheMultiplier) {
    for (const int multiplier : {1, 4}) {
        SCOPED_TRACE(multiplier);
        RaceFixture race(19);
        LevelManager& level = race.level();
        // Counting from 1 matches the starting multiplier: 4 takes three good actions, 1 takes
        // none.
        for (int i = 1; i < multiplier; ++i) level.OnGoodAction();
        const auto points = level.GetWalkablePoints();
        // The multiplier is also the number of end points to walk, taken in order from the first.
        // The loop below indexes both lists, so a wrong count has to end the test here.
        ASSERT_EQ(static_cast<int>(points.size()), multiplier);
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(points[i], level.endLinePoint->endPoints[i]->transform().position());
        level.LevelCompleted();
        level.GotoEndResultArea();
        ASSERT_TRUE(race.ui().winPanel);
        // Each multiplier step pays 15, so 1 gives 15 and 4 gives 60. The text is read without
        // stepping a frame, so it has to be set within GotoEndResultArea itself.
        EXPECT_EQ(race.ui().winPanel->defaultWinText->text(), std::to_string(multiplier * 15));
        // Winning level 19 stores the next level's number.
        EXPECT_EQ(race.store.GetInt("LevelSaveID"), 20);
    }
}

// Both orders are tried, with the two outcomes falling in the same frame. The braces end the first
// scene before the second is built.
TEST(RaceControl, TheFirstOutcomeDecidesTheRace) {
    {
        RaceFixture race(3);
        race.level().LevelCompleted();
        race.level().LevelLossed(true);
        // A loss shows its panel about 2.25 s after the call, so 3 s would be enough for a wrongly
        // accepted one to appear.
        race.runner->StepSeconds(3.0);
        EXPECT_FALSE(race.LossPanelShown()) << "an opponent finishing after the player is ignored";
        // LevelCompleted alone doesn't bring up the podium, but an accepted loss does. A hidden
        // podium therefore shows that the loss was dropped entirely, not just its panel.
        EXPECT_FALSE(race.level().endResultArea->gameObject().activeSelf());
    }
    {
        RaceFixture race(3);
        race.level().LevelLossed(true);
        race.level().LevelCompleted();
        race.runner->StepSeconds(3.0);
        EXPECT_TRUE(race.LossPanelShown());
        EXPECT_TRUE(AudioManagerMain::instance->MusicIsPlaying());
    }
}

// Times from GotoEndResultArea: at 0.1 s the podium is still hidden, at 0.25 s it is up; at 2.15 s
// the win panel is still hidden, at 2.3 s it is shown.
TEST(RaceControl, AWinShowsThePodiumThenTheWinPanel) {
    RaceFixture race(19);
    LevelManager& level = race.level();
    // Read before the podium enlarges the player, so the later check holds for whatever scale the
    // scene gives.
    const glm::vec3 scale = race.player().transform().localScale();
    race.player().StopMoving();  // as the finish line does
    level.LevelCompleted();
    level.GotoEndResultArea();
    race.runner->StepSeconds(0.1);
    EXPECT_FALSE(level.endResultArea->gameObject().activeSelf()) << "0.2 s of transition first";
    race.runner->StepSeconds(0.15);
    const EndResultArea& podium = *level.endResultArea;
    EXPECT_TRUE(podium.gameObject().activeSelf());
    EXPECT_TRUE(podium.secondPodium->activeSelf()) << "level 19 races three";
    ExpectAt(race.player().transform(), podium.firstPlace->transform().position());
    // Opponents take the places behind the player in list order, whatever their positions on the
    // track were.
    ExpectAt(level.enemyCharcter[0]->transform(), podium.secondPlace->transform().position());
    ExpectAt(level.enemyCharcter[1]->transform(), podium.thirdPlace->transform().position());
    EXPECT_EQ(race.player().transform().localScale(), scale * 1.5f);
    ExpectAt(Camera::main()->transform(), podium.cameraPosition2->transform().position());
    EXPECT_EQ(level.directionalLightTrans->transform().eulerAngles(), glm::vec3(50, 200, 0));
    race.runner->StepSeconds(1.9);
    EXPECT_FALSE(race.WinPanelShown());
    race.runner->StepSeconds(0.15);
    EXPECT_TRUE(race.WinPanelShown());
}

// The unlock panel opens between 1.4 and 1.5 s after the call, earlier than the win panel of a
// plain win. This ending also uses cameraPosition, where a plain win uses cameraPosition2.
TEST(RaceControl, AWinThatUnlocksASkillShowsTheUnlockPanelInstead) {
    RaceFixture race(3);
    LevelManager& level = race.level();
    level.LevelCompleted();
    level.GotoEndResultArea();
    ASSERT_TRUE(race.ui().unlockSkillPanel);
    UnlockSkillPanel& panel = *race.ui().unlockSkillPanel;
    race.runner->StepSeconds(1.4);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(panel.skillFillAmount, 0.75f) << "the progress is set before the wait";
    race.runner->StepSeconds(0.1);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    ASSERT_TRUE(panel.skillName && panel.skillsData);
    EXPECT_EQ(panel.skillName->text(), panel.skillsData->Find(PlayerState::gymnastics)->name);
    ExpectAt(Camera::main()->transform(), level.endResultArea->cameraPosition->transform().position());
    // This makes 3.5 s in all, well past the 2.3 s by which a plain win has its panel up, so a win
    // panel still queued behind the unlock panel would be seen.
    race.runner->StepSeconds(2.0);
    EXPECT_FALSE(race.WinPanelShown()) << "the unlock panel leads on to the win panel itself";
}

TEST(RaceControl, AWinOnAnUnlockStepWithNothingToShowGoesStraightToTheWinPanel) {
    RaceFixture race(18);  // the schedule's last step names idle, which has no skill record
    LevelManager& level = race.level();
    // Makes sure level 18 really is an unlock step. If the schedule changed, the rest would only
    // repeat the plain win.
    ASSERT_TRUE(level.unlockSkillWait);
    level.LevelCompleted();
    level.GotoEndResultArea();
    // The same window as a plain win, 2.15 to 2.3 s, so the skipped unlock adds no wait of its
    // own.
    race.runner->StepSeconds(2.15);
    EXPECT_FALSE(race.WinPanelShown());
    race.runner->StepSeconds(0.15);
    EXPECT_TRUE(race.WinPanelShown());
    EXPECT_FALSE(race.ui().unlockSkillPanel->gameObject().activeSelf());
}

TEST(RaceControl, ALossOnAThreeRacerLevelPutsThePlayerSecond) {
    RaceFixture race(12);
    LevelManager& level = race.level();
    level.LevelLossed(true);
    // Checked before a frame is stepped: the loss takes the player out of play at once, and the
    // podium follows later.
    EXPECT_FALSE(race.player().isPlaying);
    race.runner->StepSeconds(0.25);
    const EndResultArea& podium = *level.endResultArea;
    EXPECT_TRUE(podium.secondPodium->activeSelf());
    // The firstPodium object is hidden on a loss, yet firstPlace still serves as the mark where
    // the winning opponent stands.
    EXPECT_FALSE(podium.firstPodium->activeSelf());
    ExpectAt(level.enemyCharcter[0]->transform(), podium.firstPlace->transform().position());
    ExpectAt(race.player().transform(), podium.secondPlace->transform().position());
    ExpectAt(Camera::main()->transform(), podium.cameraPosition2->transform().position());
    EXPECT_EQ(race.player().playerState, PlayerState::runningNormal);
    race.runner->StepSeconds(1.9);
    EXPECT_FALSE(race.LossPanelShown());
    race.runner->StepSeconds(0.1);
    EXPECT_TRUE(race.LossPanelShown());
}

TEST(StateButtons, TheSelectionMovesToThePressedButton) {
    RaceFixture race(3);
    LevelManager& level = race.level();
    StattePressButton& a = *level.buttons[0];
    StattePressButton& b = *level.buttons[1];
    UiSystem& ui = race.runner->scene().System<UiSystem>();
    // Clicks through the UI system, so the link from the Button to the race control is tested too.
    // The second press below calls the handler directly.
    ASSERT_TRUE(ui.Click(*b.GetComponent<Button>()));
    EXPECT_EQ(race.player().playerState, b.playerState) << "the click reaches the race control";
    EXPECT_EQ(a.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(a.bgSelectImage->sprite(), a.deactiveSprite);
    EXPECT_EQ(b.transform().localScale(), glm::vec3(1.1f));
    EXPECT_EQ(b.bgSelectImage->sprite(), b.activeSprite);
    EXPECT_TRUE(b.bgSelectImage->gameObject().activeSelf());
    EXPECT_EQ(b.stateButtonsHolder->lastBGActivated.get(), &b);

    // Now the last selected button and the pressed one are the same object, so clearing the old
    // selection must not undo the new one.
    b.OnButtonPressed();
    EXPECT_EQ(b.transform().localScale(), glm::vec3(1.1f)) << "pressing the selected button keeps it selected";
    EXPECT_EQ(b.bgSelectImage->sprite(), b.activeSprite);
}

TEST(StateButtons, ATutorialWaitClosesOnlyOnItsOwnButton) {
    RaceFixture race(3);
    LevelManager& level = race.level();
    TutorialManager& tutorial = *level.tutorialManager;
    tutorial.AcrivateWaitCorrectInput();
    level.ActivateSelectedButton(4);  // taken modulo the three buttons
    // 4 modulo 3 is 1, hence the second button.
    StattePressButton& waiting = *level.buttons[1];
    EXPECT_TRUE(waiting.waitCorrect);
    const SwipeHintImage& hand = *SwipeHintImage::instance;
    // Being seen needs the whole chain of parents active, so this asks activeInHierarchy. After
    // the right press the hand's own flag must be off, so activeSelf is asked there.
    EXPECT_TRUE(hand.targetImgRect->gameObject().activeInHierarchy());
    EXPECT_EQ(hand.transform().position(), waiting.transform().position()) << "on the waiting button";
    EXPECT_TRUE(race.ui().controllsBGImage->activeSelf());

    level.buttons[0]->OnButtonPressed();
    EXPECT_TRUE(waiting.waitCorrect) << "another button switches the state but leaves the wait open";
    EXPECT_TRUE(tutorial.waitMark);

    waiting.OnButtonPressed();
    EXPECT_FALSE(waiting.waitCorrect);
    EXPECT_FALSE(tutorial.waitMark);
    EXPECT_FALSE(hand.targetImgRect->gameObject().activeSelf());
    EXPECT_FALSE(race.ui().controllsBGImage->activeSelf());
}

}  // namespace
}  // namespace medley
