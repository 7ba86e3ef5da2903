/*
 * Checks what a player gets at the end of a race: the pictures kept for the end panels, the win
 * panel's swinging needle with its multiplier zones, and the coins paid out with or without a
 * rewarded ad. WinPanelScene opens the panel on a scene with a scripted ad network and records
 * each payout event, so tests can hold the needle, press buttons, grant a reward and compare the
 * event with the saved coins. The last test checks a slider marker on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingVibration.h"
#include "engine/platform/ScriptedAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/content/PanelContent.h"
#include "game/core/GameManager.h"
#include "game/core/RaceEvents.h"
#include "game/services/AdsManager.h"
#include "game/ui/FortuneWheelSliderImage.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinPanel.h"
#include "GameSceneFixture.h"

namespace medley {
namespace {

// The window paints these only once a race is on, so nothing before the end panels may show one.
TEST(EndPanelPictures, AreShownByNothingBeforeARaceEndsAndUsedByTheScene) {
    GameSceneFixture game(3);
    const auto later = PanelContent::AfterRacePictures();
    const auto check = [&](const char* when) {
        // Counted anew at each call, so every listed picture must be in use both in the menu and
        // while racing.
        std::vector<int> uses(later.size(), 0);
        for (const auto& o : game.runner->scene().objects())
            if (const Image* image = o->GetComponent<Image>(); image && image->sprite())
                for (size_t i = 0; i < later.size(); ++i)
                    if (image->sprite() == later[i]) {
                        ++uses[i];
                        EXPECT_FALSE(o->activeInHierarchy()) << later[i]->name() << " shown on " << o->name << " " << when;
                    }
        // Without this a picture that no object carries would pass the check above, as there would
        // be nothing to find shown.
        for (size_t i = 0; i < later.size(); ++i) EXPECT_GT(uses[i], 0) << later[i]->name() << " is used nowhere";
    };
    check("in the menu");
    GameManager::instance->StartGame();
    game.runner->StepSeconds(3.0);
    check("while racing");
}

// Angles over 180 are measured the other way round, so 352.6 becomes 360 - 352.6 = 7.4 and 181
// becomes 179. Below 7.5 the multiplier is 5, from there up to but not including 21 it is 3, and
// beyond that 2; the rows sit on both sides of each limit.
TEST(WinPanelZones, TheAngleFromTheCentrePicksTheMultiplier) {
    const struct {
        float eulerZ;
        float angle;
        int multiplier;
    } cases[] = {
        {0.0f, 0.0f, 5},    {7.49f, 7.49f, 5},   {7.5f, 7.5f, 3},   {352.6f, 7.4f, 5},
        {350.0f, 10.0f, 3}, {20.99f, 20.99f, 3}, {21.0f, 21.0f, 2}, {339.0f, 21.0f, 2},
        {80.0f, 80.0f, 2},  {180.0f, 180.0f, 2}, {181.0f, 179.0f, 2},
    };
    for (const auto& c : cases) {
        const float a = WinPanel::AngleFromCentre(c.eulerZ);
        EXPECT_NEAR(a, c.angle, 1e-3f) << c.eulerZ;
        EXPECT_EQ(WinPanel::ZoneMultiplier(a), c.multiplier) << c.eulerZ;
    }
}

// Made before the scene, whose ad manager starts on it in the first frame.
struct ScriptedAds {
    ScriptedAdNetwork ads;
};

// A won race's panel on the real scene, base 45, with the scene's ad manager on a scripted
// network; every payout is recorded.
struct WinPanelScene : ScriptedAds, GameSceneFixture {
    // Bases are built in the order they are listed, so ads already exists when the fixture takes
    // its address, and it is destroyed only after the scene. Swapping the two bases would hand
    // over a pointer to an object not yet made.
    WinPanelScene() : GameSceneFixture(4, 1, {}, &ads) {
        RaceEvents::Listen([this](const std::string& ev, const RaceEvents::Fields& f) {
            if (ev == "payout") payouts.push_back(f.ToJson());
        });
        ads.DeliverPending();  // the SDK is up and the ads are asked for
        // The base amount goes in before the panel is shown, and the step that follows gives the
        // panel its first frame, which the needle's timings below count on.
        UIManager::instance->SetWinPanelScore(45);
        UIManager::instance->ShowWinPanel();
        runner->Step();
    }
    // The listener writes to payouts through this, so it has to go before the members do.
    ~WinPanelScene() { RaceEvents::Listen(nullptr); }

    WinPanel& panel() const { return *WinPanel::ins; }
    // Holds the needle at z for the next frame's reading.
    void NeedleAt(float z) const {
        panel().rotaterHolder->transform().SetLocalEulerAngles({0.0f, 0.0f, z});
        runner->Step();
    }
    bool Press(const char* name) const {
        // The click goes through the UI system instead of calling the button's handler, and its
        // result is passed back so that a test can assert that the press was taken.
        Button* b = runner->scene().Find(name, true)->GetComponent<Button>();
        return runner->scene().System<UiSystem>().Click(*b);
    }
    void RewardedReady() { ads.SetReady(AdFormat::Rewarded, AdsManager::ins->Android_rewarded, true); }
    void GrantReward() const {
        // Fires the network's reward signal by hand for the ad manager's own unit. It can be
        // called repeatedly, or not at all for an ad that gave nothing.
        const std::string& id = AdsManager::ins->Android_rewarded;
        ads.rewarded.receivedReward.Fire(id, AdReward{}, ads.InfoFor(AdFormat::Rewarded, id));
    }
    // Past the coin feedback and the fade.
    void RunPayout() const { runner->StepSeconds(WinPanel::kCoinFeedbackSeconds + WinPanel::kFadeSeconds + 0.05); }
    // Read from the store and not from the panel, so a payout counts only once it has been saved.
    int coins() const { return store.GetInt("CoinSaveID"); }
    // The cast is to a reference, so it throws if the platform's vibration is not the recording
    // one.
    const std::vector<int>& pulses() const { return dynamic_cast<RecordingVibration&>(Platform::vibration()).pulses; }

    // The ordered kind keeps the fields in the order they were written, which lets tests compare
    // the dumped text as a whole.
    std::vector<nlohmann::ordered_json> payouts;
};

TEST(WinPanel, TheBonusTextShowsTheBaseTimesTheZoneUnderTheNeedle) {
    WinPanelScene s;
    ASSERT_EQ(WinPanel::ins.get(), &s.panel());
    EXPECT_TRUE(s.panel().activateBar);
    // Base 45 times the zone: 3 degrees gives 5 * 45 = 225, 345 is 15 from the centre and gives 3
    // * 45 = 135, and 280 is 80 away and gives 2 * 45 = 90.
    const std::pair<float, const char*> cases[] = {{3.0f, "225"},  {356.0f, "225"}, {10.0f, "135"},
                                                   {345.0f, "135"}, {30.0f, "90"},   {280.0f, "90"}};
    for (const auto& [z, text] : cases) {
        s.NeedleAt(z);
        EXPECT_EQ(s.panel().bonusValueText->text(), text) << z;
    }
}

TEST(WinPanel, TheNeedleSweepsFromTheLeftEndAsSeenAndBack) {
    WinPanelScene s;
    RectTransform& needle = *s.panel().rotaterHolder;
    // Euler angles are read here as 0 to 360, so the right half of the sweep is brought below
    // zero: 280 becomes -80.
    const auto z = [&] {
        const float e = needle.transform().localEulerAngles().z;
        return e > 180.0f ? e - 360.0f : e;
    };
    // Screen pixels from the pivot to the middle of the needle's far end, leftward negative.
    const auto tipX = [&] {
        const auto c = needle.WorldCorners();
        return 0.5f * (c[1].x + c[2].x) - needle.screenPosition().x;
    };
    // A positive angle turns the needle counter-clockwise, so the sweep's start near 80 is the
    // left end, where tipX is negative.
    EXPECT_GT(z(), 70.0f) << "one frame of the sweep from the left end";
    EXPECT_LT(tipX(), -100.0f) << "the left as the player sees it";
    // The constructor has already run one frame of the sweep, so one frame is taken off to land at
    // 0.4 seconds. The whole way across takes 0.8 and the way back another 0.8.
    s.runner->StepSeconds(0.4 - 1.0 / 60.0);
    EXPECT_NEAR(z(), 0.0f, 6.0f) << "the centre half way";
    s.runner->StepSeconds(0.4);
    EXPECT_NEAR(z(), -80.0f, 1.0f);
    EXPECT_GT(tipX(), 100.0f) << "the right end";
    s.runner->StepSeconds(0.8);
    EXPECT_NEAR(z(), 80.0f, 1.0f);
}

TEST(WinPanel, ARewardPaysTheZoneShownAtThePressOnce) {
    WinPanelScene s;
    s.RewardedReady();
    s.NeedleAt(12.0f);
    ASSERT_TRUE(s.Press("double"));
    EXPECT_EQ(s.ads.CallCount("Show Rewarded"), 1);
    // Zone 5 lies under the needle when the reward comes, which would pay 225. The 135 expected
    // below shows that the zone was fixed at the press.
    s.NeedleAt(0.0f);  // the needle runs on behind the ad
    s.GrantReward();
    s.GrantReward();  // the same reward delivered twice
    EXPECT_FALSE(s.panel().doubleCoinsButton->activeSelf());
    EXPECT_FALSE(s.panel().bonusAreaMeter->activeSelf());
    // The second delivery of the reward adds no third pulse, just as it adds no second payout.
    EXPECT_EQ(s.pulses(), (std::vector<int>{50, 50})) << "the press, then the payout as after the next button";
    s.RunPayout();
    EXPECT_EQ(s.coins(), 45 * 3);
    ASSERT_EQ(s.payouts.size(), 1u);
    EXPECT_EQ(s.payouts[0].dump(), R"({"base":45,"zone":3,"amount":135,"via":"reward"})");
}

// The needle stands on zone 5 in both cases, yet the next button pays 45 with zone 1. In the
// second case the ad is ready but GrantReward is not called, so the press on the double button
// alone must pay nothing.
TEST(WinPanel, WithoutARewardTheNextButtonPaysTheBase) {
    const struct {
        const char* name;
        bool adReady;
    } cases[] = {{"no ad ready", false}, {"ad closed before its reward", true}};
    for (const auto& c : cases) {
        WinPanelScene s;
        if (c.adReady) s.RewardedReady();
        s.NeedleAt(0.0f);
        // Has to exist before the press, since the message is logged during it.
        LogCapture log;
        ASSERT_TRUE(s.Press("double")) << c.name;
        EXPECT_EQ(log.Contains("rewarded Ad not ready..."), !c.adReady) << c.name;
        EXPECT_TRUE(s.panel().doubleCoinsButton->activeSelf()) << c.name;
        // The next button is pressed only after its delay has run out.
        s.runner->StepSeconds(WinPanel::kNextButtonDelay);
        ASSERT_TRUE(s.Press("next")) << c.name;
        s.RunPayout();
        EXPECT_EQ(s.coins(), 45) << c.name;
        ASSERT_EQ(s.payouts.size(), 1u) << c.name;
        EXPECT_EQ(s.payouts[0].dump(), R"({"base":45,"zone":1,"amount":45,"via":"next"})") << c.name;
    }
}

TEST(FortuneWheelSliderImage, TheMarkerFollowsTheSliderValueClamped) {
    GameSceneFixture scene(1);
    RectTransform& marker = RectTransform::Create(scene.runner->scene(), "marker", nullptr, true);
    // Starts away from 0 so that the first case shows x being replaced and not added to. The y of
    // 12 must survive every call.
    marker.SetAnchoredPosition({40.0f, 12.0f});
    auto& slider = marker.gameObject().AddComponent<FortuneWheelSliderImage>();
    slider.rectTransform = marker;
    // The expected x is (value - 0.5) * 350 with the value first held to 0 to 1, so 1.7 counts as
    // 1 and gives 175.
    const std::pair<float, float> cases[] = {
        {0.5f, 0.0f}, {0.0f, -175.0f}, {1.0f, 175.0f}, {1.7f, 175.0f}, {-2.0f, -175.0f}};
    for (const auto& [value, x] : cases) {
        slider.OnWheelSliderValueChanged(value);
        EXPECT_FLOAT_EQ(marker.anchoredPosition().x, x) << value;
        EXPECT_FLOAT_EQ(marker.anchoredPosition().y, 12.0f) << value;
    }
}

}  // namespace
}  // namespace medley
