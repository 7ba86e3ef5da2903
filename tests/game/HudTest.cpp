/*
 * Works the whole HUD of the real game scene: the start menu, the bonus and progress bars, and the
 * win, loss and unlock panels. HudScene saves a level and a balance, builds the scene on them and
 * notes the name of each panel as it is shown. Tests press buttons by name or tap a point on the
 * screen, let time run, then read the widgets, the store and the recorded vibration pulses. Delays
 * are checked from both sides, just before and just after they end. The win and loss tests run on
 * past a scene reload, after which they fetch the managers again through their instance pointers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingVibration.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/content/GameScene.h"
#include "game/content/HudContent.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/RaceEvents.h"
#include "engine/physics/BoxCollider.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/core/GameTags.h"
#include "game/ui/StattePressButton.h"
#include "game/ui/UIManager.h"
#include "game/ui/UnlockSkillPanel.h"
#include "game/ui/WinPanel.h"

namespace medley {
namespace {

// Owns the store, the runner and the list of panels shown for one test. Only one should live at a
// time, since the platform, the storage and the race event listener it sets are global.
struct HudScene {
    explicit HudScene(int level, int coins = 0) {
        Platform::Reset();
        store.SetInt("LevelSaveID", level);
        store.SetInt("CoinSaveID", coins);
        // The level and the balance must be saved before the runner builds the scene, because the
        // HUD shows them from its first frame.
        Storage::Use(&store);
        Random::Seed(1);
        // Listening starts before the scene exists, so no panel event can be missed. The callback
        // writes into this object, so the destructor has to remove it.
        RaceEvents::Listen([this](const std::string& ev, const RaceEvents::Fields& f) {
            if (ev == "panel") panels.emplace_back(f.value("name", ""));
        });
        runner = std::make_unique<HeadlessRunner>([](Scene& s) { GameScene::Build(s, {}); });
        runner->Step();
    }
    ~HudScene() {
        RaceEvents::Listen(nullptr);
        // The scene goes while Storage still points at the store, so anything it saves on its way
        // out has somewhere to go.
        runner.reset();
        Storage::Use(nullptr);
    }

    Scene& scene() const { return runner->scene(); }
    UIManager& ui() const { return *UIManager::instance; }
    // The lookup takes in inactive objects, so a button in a hidden panel is found as well, and
    // Click on it then returns false. The name must belong to an object with a Button, since the
    // result is dereferenced directly.
    Button& ButtonOn(const char* name) const { return *scene().Find(name, true)->GetComponent<Button>(); }
    bool Click(const char* name) const { return scene().System<UiSystem>().Click(ButtonOn(name)); }
    // A finger on the object's centre: the press lands on whatever is frontmost there.
    void TapOn(GameObject& g) const {
        const UiRect r = RectTransform::Of(g).ScreenRect();
        runner->Tap(r.min + r.size * 0.5f);
    }
    // The reference cast throws std::bad_cast if the platform's vibration is not the recording
    // one.
    const std::vector<int>& pulses() const { return dynamic_cast<RecordingVibration&>(Platform::vibration()).pulses; }
    bool WinShown() const { return ui().winPanel->gameObject().activeSelf(); }
    // Past the bonus bar's tweens.
    void Settle() const { runner->StepSeconds(UIManager::kBonusTweenSeconds + 0.05); }

    MemoryStore store;
    std::unique_ptr<HeadlessRunner> runner;
    std::vector<std::string> panels;
};

TEST(Hud, TheStartPressHidesTheMenuStartsTheRaceAndShowsTheHolderLater) {
    HudScene hud(2, 85);
    UIManager& ui = hud.ui();
    EXPECT_EQ(ui.coinsValueText->text(), "85");
    EXPECT_EQ(ui.currentLevelText->text(), "Level 2");
    EXPECT_EQ(ui.winPanelLevelText->text(), "Level 2");
    ASSERT_TRUE(ui.mainMenuHolder->activeSelf());
    EXPECT_FALSE(ui.inGameHolder->activeSelf());
    StattePressButton& run = *LevelManager::instance->buttons.front();
    const UiRect runRect = RectTransform::Of(run.gameObject()).ScreenRect();
    const glm::vec2 onRun = runRect.min + runRect.size * 0.5f;
    // The same point is tested again once the race runs, and there it must reach the run button.
    EXPECT_NE(hud.scene().System<UiSystem>().SelectableAt(onRun), run.GetComponent<Button>())
        << "the menu keeps the state buttons from a finger before the race";

    ASSERT_TRUE(hud.Click("start"));
    EXPECT_FALSE(ui.mainMenuHolder->activeSelf());
    EXPECT_EQ(hud.pulses(), std::vector<int>{50});
    EXPECT_FALSE(hud.Click("start")) << "the hidden menu takes no second press";
    hud.runner->StepSeconds(0.65);
    EXPECT_FALSE(ui.inGameHolder->activeSelf());
    // The holder appears between 0.65 s and 0.75 s after the press, so shortly before or just as
    // the race starts.
    hud.runner->StepSeconds(0.1);
    EXPECT_TRUE(ui.inGameHolder->activeSelf());
    // 0.8 s after the press, past the 0.75 s that StartGame waits.
    hud.runner->StepSeconds(0.05);
    EXPECT_TRUE(LevelManager::instance->isPlaying) << "the press started the game";
    EXPECT_EQ(hud.scene().System<UiSystem>().SelectableAt(onRun), run.GetComponent<Button>());

    ui.DisableInGamePanel();
    // A second call must leave the holder hidden just as the first did.
    ui.DisableInGamePanel();
    EXPECT_FALSE(ui.inGameHolder->activeSelf());
    ui.UpdateLevelNumber(1);
    EXPECT_EQ(ui.currentLevelText->text(), "Level 1");
    EXPECT_EQ(ui.winPanelLevelText->text(), "Level 1");
}

TEST(Hud, TheBonusBarAndItsTextFollowTheMultiplier) {
    HudScene hud(2);
    UIManager& ui = hud.ui();
    RectTransform& text = *ui.bonusText->rectTransform();
    struct Case {
        float value;
        int multiplier;
        float fill, textY;
    };
    // The text's height runs from -145 to 145 with the fill, so 0.6 gives -145 + 0.6 * 290 = 29. A
    // value of 1.4 is held at 1, which gives 145. The multiplier is passed separately and sets
    // only the wording.
    const Case cases[] = {{0.6f, 3, 0.6f, 29.0f}, {1.4f, 7, 1.0f, 145.0f}, {0.0f, 1, 0.0f, -145.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        ui.UpdateBonusSliderValue(c.value, c.multiplier);
        EXPECT_EQ(ui.bonusText->text(), "x" + std::to_string(c.multiplier)) << "the text changes at once";
        hud.Settle();
        EXPECT_NEAR(ui.bonusSliderImage->fillAmount(), c.fill, 1e-5f);
        EXPECT_NEAR(text.anchoredPosition().y, c.textY, 1e-3f);
    }
    // A bad choice while the bar still climbs: the bar turns back from where it is.
    ui.UpdateBonusSliderValue(1.0f, 5);
    // The last case left the bar empty, so it is now somewhere on its way from 0 to 1. The wide
    // bounds below do not depend on how the tween is eased.
    hud.runner->StepSeconds(0.25);
    const float midway = ui.bonusSliderImage->fillAmount();
    EXPECT_GT(midway, 0.1f);
    EXPECT_LT(midway, 1.0f);
    ui.UpdateBonusSliderValue(0.0f, 1);
    hud.runner->Step();
    // One frame is enough to see the fill drop: the new tween starts from the current fill, and
    // the old one no longer pushes it up.
    EXPECT_LT(ui.bonusSliderImage->fillAmount(), midway);
    hud.Settle();
    EXPECT_FLOAT_EQ(ui.bonusSliderImage->fillAmount(), 0.0f);
    EXPECT_NEAR(text.anchoredPosition().y, -145.0f, 1e-3f);
    EXPECT_EQ(ui.bonusText->text(), "x1");
}

TEST(Hud, TheProgressBarAndAvatarsFollowTheRacers) {
    HudScene hud(2);
    UIManager& ui = hud.ui();
    const float right = ui.avatarMoveRange.y;
    // Progress outside 0 to 1 is held at the nearer end, so -0.5 shows as 0 and 1.7 as 1, for the
    // bar and for both avatars.
    for (const auto& [progress, shown] : {std::pair{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {1.7f, 1.0f}}) {
        SCOPED_TRACE(progress);
        ui.UpdateProgressSlider(progress);
        EXPECT_FLOAT_EQ(ui.progressSlideImage->fillAmount(), shown);
        // The avatar stands at avatarMoveRange.x plus the shown progress times avatarMoveRange.y,
        // so 0.25 puts it a quarter of y further on.
        EXPECT_EQ(ui.playerImageRect->anchoredPosition(), glm::vec2(ui.avatarMoveRange.x + shown * right, 0.0f));
        ui.UpdateEnemyAvatarProgress(progress);
        EXPECT_EQ(ui.enemyImageRect->anchoredPosition(), ui.playerImageRect->anchoredPosition())
            << "at the same progress the avatars sit on each other";
    }
}

TEST(Hud, TheWinPanelOffersNextAfterAMomentAndPaysTheBaseOnce) {
    HudScene hud(4, 10);
    UIManager& ui = hud.ui();
    WinPanel& panel = *ui.winPanel;
    // The base win, to be added to the 10 coins already saved: 55 in the end.
    ui.SetWinPanelScore(45);
    EXPECT_EQ(panel.defaultWinText->text(), "45");
    ui.ShowWinPanel();
    EXPECT_EQ(hud.panels, std::vector<std::string>{"win"});
    // The button stays hidden until about 1.4 s after the panel opens, and a press on it before
    // then does nothing.
    EXPECT_FALSE(hud.Click("next"));
    hud.runner->StepSeconds(1.35);
    EXPECT_EQ(WinPanel::ins.get(), &panel);
    EXPECT_FALSE(panel.netLevelButton->activeSelf());
    hud.runner->StepSeconds(0.1);
    ASSERT_TRUE(panel.netLevelButton->activeSelf());

    // The blocker swallows a finger on the shown button.
    ui.ActivateUIBlockerState(true);
    // The tap goes in by screen position, so the blocker in front takes it although the button
    // beneath is active.
    hud.TapOn(*panel.netLevelButton);
    // Longer than the 2.8 s within which a real press pays and reloads, so one that slipped
    // through would have changed the saved coins by now.
    hud.runner->StepSeconds(3.0);
    EXPECT_FALSE(panel.coinsBonus->activeSelf());
    EXPECT_EQ(hud.store.GetInt("CoinSaveID"), 10);
    ui.ActivateUIBlockerState(false);

    const int loads = hud.scene().loadCount();
    hud.TapOn(*panel.netLevelButton);
    EXPECT_TRUE(panel.coinsBonus->activeSelf());
    EXPECT_FALSE(panel.netLevelButton->activeSelf());
    EXPECT_TRUE(ui.uiBlocker->activeSelf());
    // The press has already been taken, so this call must add neither a second pulse nor a second
    // payment of 45.
    panel.OnNextLevelButtonPressed();  // a late ad reward on top of the press
    EXPECT_EQ(hud.pulses(), std::vector<int>{50});
    // 2.3 s after the press the screen is partly faded and the scene not yet reloaded. Half a
    // second later the coins are saved and the reload has happened.
    hud.runner->StepSeconds(2.3);
    ASSERT_TRUE(ui.fadeImage->gameObject().activeSelf());
    const float alpha = ui.fadeImage->color().w;
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    EXPECT_EQ(hud.scene().loadCount(), loads);
    hud.runner->StepSeconds(0.5);
    EXPECT_EQ(hud.store.GetInt("CoinSaveID"), 55) << "the base amount, once";
    EXPECT_EQ(hud.scene().loadCount(), loads + 1);
    // Gives the reloaded scene its first frame. The references ui and panel belong to the scene
    // before it, so the checks below go through the instance pointers.
    hud.runner->Step();
    EXPECT_EQ(GameManager::instance->currentCoinAmount, 55);
    EXPECT_EQ(UIManager::instance->coinsValueText->text(), "55") << "the reloaded HUD shows the new balance";
}

TEST(Hud, TheLossPanelRestartsTheSameLevelWithoutPaying) {
    HudScene hud(6, 20);
    UIManager& ui = hud.ui();
    // The loss panel is not up yet, so its restart button takes no press.
    EXPECT_FALSE(hud.Click("restart"));
    ui.ShowLossPanel();
    // The second call finds the panel already shown and reports no second panel event.
    ui.ShowLossPanel();
    EXPECT_TRUE(ui.lossPanel->activeSelf());
    EXPECT_EQ(hud.panels, std::vector<std::string>{"loss"}) << "shown once";
    const int loads = hud.scene().loadCount();
    ASSERT_TRUE(hud.Click("restart"));
    // The reload has taken effect by the end of this frame. It brings back level 6 with the same
    // 20 coins.
    hud.runner->Step();
    EXPECT_EQ(hud.pulses(), std::vector<int>{50});
    EXPECT_EQ(hud.scene().loadCount(), loads + 1);
    EXPECT_EQ(GameManager::instance->currentLevelNumber, 6);
    EXPECT_EQ(hud.store.GetInt("CoinSaveID"), 20);
    EXPECT_TRUE(UIManager::instance->mainMenuHolder->activeSelf()) << "a fresh HUD";
}

// The panel names what lost the race; the first cause stands, so a player who trips is not told
// the opponent won when it crosses the line before the panel shows.
TEST(Hud, TheLossPanelNamesWhatLostTheRace) {
    struct Case {
        const char* name;
        std::function<void()> lose;
        const char* says;
    };
    // The player runs into a volume of that tag, as into a hurdle's bar or off the track.
    const auto touch = [](const char* tag) {
        // The level manager is looked up when the lambda runs, because each case builds a new
        // scene, and none exists yet when the lambda is made.
        GameObject& volume = LevelManager::instance->scene().CreateObject(tag);
        volume.tag = tag;
        // The trigger handler is called directly, so the player need not really run into the
        // volume and the cause of the loss comes at a known moment.
        LevelManager::instance->playercharcterHolder->OnTriggerEnter(volume.AddComponent<BoxCollider>());
    };
    const Case cases[] = {
        {"opponent", [] { LevelManager::instance->LevelLossed(true); }, "An opponent crossed the line first"},
        {"trip", [&] { touch(GameTags::jumpObstacleTag); }, "You tripped on a hurdle"},
        {"fall", [&] { touch(GameTags::deathTag); }, "You fell off the track"},
        {"trip, then the opponent over the line",
         [&] {
             // Both causes arrive in the same frame, the trip first, and the later one must not
             // replace its text.
             touch(GameTags::jumpObstacleTag);
             LevelManager::instance->LevelLossed(true);
         },
         "You tripped on a hurdle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HudScene hud(3);
        ASSERT_TRUE(hud.Click("start"));
        hud.runner->StepSeconds(1.0);
        // 1.0 s is past the 0.75 s start wait, so each loss falls in a running race. If the race
        // has not started, the test ends here.
        ASSERT_TRUE(LevelManager::instance->isPlaying);
        c.lose();
        hud.runner->StepSeconds(3.0);
        ASSERT_TRUE(hud.ui().lossPanel->activeSelf());
        EXPECT_EQ(hud.ui().lossReasonText->text(), c.says);
    }
}

TEST(Hud, AnUnlockInProgressFillsThenFadesIntoTheWinPanel) {
    HudScene hud(4);
    UnlockSkillPanel& panel = *hud.ui().unlockSkillPanel;
    {
        LogCapture log;
        // A state without a skill record is reported in the log and does not stop the test: the
        // panel takes a proper skill right after.
        panel.SetSkillData(PlayerState::runningNormal);
        EXPECT_TRUE(log.Contains("no skill record for runningNormal"));
    }
    // The fill and the skill are set before the panel is activated, since activation is what shows
    // it and sets the fill going from 0.
    panel.SetSkillFillValue(0.5f);
    panel.SetSkillData(PlayerState::swimming);
    panel.gameObject().SetActive(true);
    EXPECT_EQ(hud.panels, std::vector<std::string>{"unlock"});
    EXPECT_EQ(panel.skillName->text(), "Swimming");
    EXPECT_EQ(panel.skillImage->sprite(), panel.skillsData->Find(PlayerState::swimming)->image);
    EXPECT_EQ(panel.skillImgTrans->sprite(), panel.skillImage->sprite());
    EXPECT_FLOAT_EQ(panel.skillImage->fillAmount(), 0.0f);
    // By now the fill has climbed from 0 to the 0.5 set above, where it stops.
    hud.runner->StepSeconds(1.05);
    EXPECT_FLOAT_EQ(panel.skillImage->fillAmount(), 0.5f);
    hud.runner->StepSeconds(1.15);
    EXPECT_FLOAT_EQ(panel.canvasGroup->alpha(), 1.0f);
    hud.runner->StepSeconds(0.1);
    EXPECT_LT(panel.canvasGroup->alpha(), 1.0f) << "the fade begins 2.25 s in";
    // 2.65 s after opening the win panel is still missing, and at 2.8 s it is there: a fade of
    // about half a second from 2.25 s on.
    hud.runner->StepSeconds(0.35);
    EXPECT_FALSE(hud.WinShown());
    hud.runner->StepSeconds(0.15);
    EXPECT_TRUE(hud.WinShown());
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_FALSE(panel.closeButton->activeSelf()) << "an unlock in progress closes by itself";
    EXPECT_EQ(hud.panels, (std::vector<std::string>{"unlock", "win"}));
}

TEST(Hud, ACompleteUnlockWaitsForItsCloseButton) {
    HudScene hud(4);
    UnlockSkillPanel& panel = *hud.ui().unlockSkillPanel;
    // No fill value is set here, so the unlock counts as complete: the picture is full at once and
    // does not climb from 0.
    panel.SetSkillData(PlayerState::gymnastics);
    panel.gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(panel.skillImage->fillAmount(), 1.0f);
    hud.runner->StepSeconds(1.2);
    // The close button comes between 1.2 s and 1.3 s after the panel opens, and cannot be pressed
    // before.
    EXPECT_FALSE(hud.Click("close"));
    hud.runner->StepSeconds(0.1);
    EXPECT_TRUE(panel.closeButton->activeSelf());
    // An unlock in progress would have given way to the win panel after 2.8 s, so this wait shows
    // that a complete one does not close by itself.
    hud.runner->StepSeconds(5.0);
    EXPECT_FALSE(hud.WinShown());
    ASSERT_TRUE(hud.Click("close"));
    EXPECT_EQ(hud.pulses(), std::vector<int>{50});
    // The press starts a fade of about half a second, and the win panel follows only when it is
    // over.
    hud.runner->StepSeconds(0.45);
    EXPECT_FALSE(hud.WinShown());
    hud.runner->StepSeconds(0.1);
    EXPECT_TRUE(hud.WinShown());
    EXPECT_FALSE(panel.gameObject().activeSelf());
}

}  // namespace
}  // namespace medley
