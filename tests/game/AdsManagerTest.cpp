/*
 * Runs the ads manager inside the game scene against a scripted ad network, so each test decides
 * when and how a load, display or reward is answered. Requests from the manager land in the
 * network's ordered call list, and answers go back by firing the network's events. Tests then read
 * the results from the call list, the captured log, the race events gathered by the listener, and
 * the saved store. Time moves only when the runner steps, so retry waits are measured in game
 * seconds. Each test begins with one interstitial and one rewarded load still unanswered.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/ScriptedAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/core/RaceEvents.h"
#include "game/services/AdsManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinPanel.h"

namespace medley {
namespace {

constexpr const char* kKey = "k3y-that-must-stay-secret";
constexpr const char* kInter = "android-inter";
constexpr const char* kRewarded = "android-rewarded";
constexpr const char* kBanner = "android-banner";

// The iOS ids differ from the Android ones, so the exact call list in the first test would show an
// id taken from the wrong platform.
SceneSettings AdSettings() {
    SceneSettings s;
    s.SdkKey = kKey;
    s.Android_banner = kBanner;
    s.Android_Inter = kInter;
    s.Android_rewarded = kRewarded;
    s.IOS_banner = "ios-banner";
    s.IOS_Inter = "ios-inter";
    s.IOS_rewarded = "ios-rewarded";
    return s;
}

// The game scene with a scripted network installed from the first frame; the SDK has reported
// itself initialised, and the first interstitial and rewarded loads have been asked for.
class AdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene is already built here, so events raised while it was being built are not
        // recorded.
        RaceEvents::Listen([this](const std::string& ev, const RaceEvents::Fields& f) {
            if (ev == "ad") adEvents.push_back(std::string(f.value("format", "")) + " " + std::string(f.value("event", "")));
            if (ev == "payout") payouts.emplace_back(f.value("via", ""));
        });
        // Clearing comes before the delivery: the first test expects the log to hold exactly the
        // lines that the SDK's answer causes, beginning with the initialised message.
        log.Clear();
        net.DeliverPending();
    }
    // The listener captures this fixture, so it is replaced before the fixture is destroyed;
    // otherwise a later event would call into a dead object.
    void TearDown() override { RaceEvents::Listen({}); }

    AdsManager& ads() { return *AdsManager::ins; }
    HeadlessRunner& runner() { return *game.runner; }
    // The trailing space matters: without it, counting "Rewarded" would also count loads of
    // "RewardedInterstitial".
    int Loads(const char* format) { return net.CallCount(std::string("Load ") + format + " "); }
    // The format's pending load answers now: loaded, or failed with the code.
    void Answer(AdFormat format, std::optional<AdErrorCode> failure) {
        // Every format other than Rewarded gets the interstitial id, so the helper fits only these
        // two formats.
        const std::string id = format == AdFormat::Rewarded ? kRewarded : kInter;
        if (failure) net.EventsOf(format).loadFailed.Fire(id, AdErrorInfo{*failure, ""});
        else net.EventsOf(format).loaded.Fire(id, net.InfoFor(format, id));
    }
    // Seconds of game time until the format's next load is asked for (at most `limit`).
    double SecondsToNextLoad(const char* format, double limit = 100.0) {
        // Steps whole frames until the count changes, so the result can run slightly over the true
        // wait; callers allow two frames (2/60 s). If no load comes, the loop ends at the limit
        // and the comparison fails instead of hanging. The limit is game time too, so the clock
        // must be running when this is called.
        const int before = Loads(format);
        const double start = Time::time();
        while (Loads(format) == before && Time::time() - start < limit) runner().Step();
        return Time::time() - start;
    }

    // Declaration order matters: the game takes the address of the network, so the network must be
    // built before it and outlive it.
    ScriptedAdNetwork net;
    LogCapture log;
    GameSceneFixture game{2, 1, AdSettings(), &net};
    std::vector<std::string> adEvents;
    std::vector<std::string> payouts;
};

TEST_F(AdsManagerTest, StartsTheSdkOnceWithTheKeyAndSetsUpTheFormatsOnTheAndroidIds) {
    // The whole list is compared, so order and absence count as well: the key goes in before
    // initialisation, loads and banner follow the SDK's answer, and no other format or id is
    // touched.
    const std::vector<std::string> calls = {
        std::string("SetSdkKey ") + kKey,
        "InitializeSdk",
        std::string("Load Interstitial ") + kInter,
        std::string("Load Rewarded ") + kRewarded,
        std::string("Create Banner ") + kBanner + " BottomCenter",
        std::string("SetBackgroundColor Banner ") + kBanner + " 1 1 1 1",
        std::string("ShowView Banner ") + kBanner,
    };
    EXPECT_EQ(net.calls, calls);
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"Ads SDK initialized", "Inter.Loading...",
                                                       "rewarded Loading...", "Show Banner"}));
    // A count of one shows that the handler was attached once; twice would pay a reward twice.
    EXPECT_EQ(net.rewarded.receivedReward.subscriberCount(), 1);
    EXPECT_EQ(net.rewardedInterstitial.loaded.subscriberCount(), 0) << "rewarded interstitials are never set up";
    EXPECT_EQ(net.mrec.loaded.subscriberCount(), 0);

    // It sits in the settings panel.
    ASSERT_TRUE(runner().scene().System<UiSystem>().Click(*runner().scene().Find("settings")->GetComponent<Button>()));
    Button& debugger = *runner().scene().Find("ads-debugger")->GetComponent<Button>();
    ASSERT_TRUE(runner().scene().System<UiSystem>().Click(debugger));
    runner().Step();
    EXPECT_EQ(net.CallCount("ShowMediationDebugger"), 1);

    // An empty failure means the load succeeded, which reaches the race events as the format
    // followed by the callback's name.
    Answer(AdFormat::Rewarded, std::nullopt);
    EXPECT_EQ(adEvents, std::vector<std::string>{"rewarded OnRewardedAdLoadedEvent"});
}

// The wait doubles with each failure in a row and stops at 64 s: failures one to six wait 2, 4, 8,
// 16, 32 and 64 s, and the seventh waits 64 s again. A success sets the counter to 0, so the
// failure after it waits 2 s.
TEST_F(AdsManagerTest, FailedLoadsWaitTwoToSixtyFourSecondsAndASuccessStartsOver) {
    struct Step {
        std::optional<AdErrorCode> answer;
        double wait;  // 0: no retry follows
    };
    const Step steps[] = {
        {AdErrorCode::NoFill, 2},  {AdErrorCode::NoFill, 4},       {AdErrorCode::NetworkError, 8},
        {AdErrorCode::NoFill, 16}, {AdErrorCode::NoFill, 32},      {AdErrorCode::NoFill, 64},
        {AdErrorCode::NoFill, 64}, {std::nullopt, 0},              {AdErrorCode::NoFill, 2},
    };
    // The steps build on each other. Measuring the wait runs the game until the next load is asked
    // for, which leaves a pending load for the next step to answer.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.wait);
        log.Clear();
        Answer(AdFormat::Rewarded, s.answer);
        if (!s.answer) {
            EXPECT_EQ(ads().rewardedRetryAttempt, 0);
            // Ready again: the next failure is the first.
            continue;
        }
        const std::string code(ToString(*s.answer));
        const std::string waitText = std::to_string(static_cast<int>(s.wait));
        // The log was cleared just before the answer, so these must be the only two lines, with
        // the retry line ahead of the error line.
        EXPECT_EQ(log.Entries(), (std::vector<std::string>{"Load failed: " + code + "\nRetrying in " + waitText + "s...",
                                                           "Rewarded ad failed to load with error code: " + code}));
        EXPECT_NEAR(SecondsToNextLoad("Rewarded"), s.wait, 2.0 / 60.0);
        EXPECT_TRUE(log.Contains("rewarded Loading..."));
    }
    // About 192 s of game time have passed by now, and the interstitial still has only its first,
    // unanswered load.
    EXPECT_EQ(Loads("Interstitial"), 1) << "the rewarded retries leave the interstitial alone";
}

TEST_F(AdsManagerTest, EachFormatCountsItsOwnFailures) {
    Answer(AdFormat::Interstitial, AdErrorCode::NoFill);
    // 2.1 s just outlasts the first 2 s wait, so the interstitial has asked again and its next
    // failure is the second in a row.
    runner().StepSeconds(2.1);
    Answer(AdFormat::Interstitial, AdErrorCode::NoFill);
    Answer(AdFormat::Rewarded, AdErrorCode::NoFill);
    EXPECT_EQ(ads().interstitialRetryAttempt, 2);
    EXPECT_EQ(ads().rewardedRetryAttempt, 1);
    // The order of the two measurements matters. Both formats failed at the same moment, the
    // rewarded with a 2 s wait and the interstitial with 4 s. Measuring the rewarded uses up 2 s,
    // which leaves 4 - 2 = 2 s for the interstitial.
    EXPECT_NEAR(SecondsToNextLoad("Rewarded"), 2.0, 2.0 / 60.0);
    EXPECT_NEAR(SecondsToNextLoad("Interstitial"), 2.0, 2.0 / 60.0) << "4 s after its own failure";
    EXPECT_TRUE(log.Contains("Interstitial failed to load with error code: NoFill"));
}

TEST_F(AdsManagerTest, AFailedDisplayReloadsAtOnceAndLeavesTheCounter) {
    // One failed load first brings the counter to 1, so a display failure that reset it to 0 or
    // raised it to 2 would show.
    Answer(AdFormat::Rewarded, AdErrorCode::NoFill);
    const int loads = Loads("Rewarded");
    net.rewarded.displayFailed.Fire(kRewarded, {AdErrorCode::AdDisplayFailed, ""}, net.InfoFor(AdFormat::Rewarded, kRewarded));
    // No frame is stepped between the failure and this check, so the reload has to come from
    // inside the event handler.
    EXPECT_EQ(Loads("Rewarded"), loads + 1);
    EXPECT_EQ(ads().rewardedRetryAttempt, 1);
    EXPECT_TRUE(log.Contains("Rewarded ad failed to display with error code: AdDisplayFailed"));
    EXPECT_EQ(adEvents.back(), "rewarded OnRewardedAdFailedToDisplayEvent");
}

TEST_F(AdsManagerTest, ShowingWithoutAReadyAdOnlyLogs) {
    log.Clear();
    EXPECT_FALSE(ads().ShowRewardedAd(RewardType::doubleCoins));
    ads().ShowRewardedInterstitialAd();
    ads().ShowInterstitial();
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"rewarded Ad not ready...", "rewardedInter Ad not ready...",
                                                       "Inter.not ready..."}));
    // The refused call asked for doubleCoins, so a value of addCoins shows that the reward type is
    // stored only when an ad is really shown.
    EXPECT_EQ(ads().rewardType, RewardType::addCoins);
    // The space after "Show" keeps out the banner's "ShowView" call, which was already made during
    // set-up.
    EXPECT_EQ(net.CallCount("Show "), 0);
    EXPECT_EQ(Loads("Rewarded"), 1) << "the pending load is enough";
    EXPECT_EQ(Loads("RewardedInterstitial"), 0);
}

TEST_F(AdsManagerTest, AReceivedRewardPaysWhatTheShownAdWasFor) {
    struct Case {
        RewardType reward;
        bool panelUp;
        std::vector<std::string> log;
        int rounds;
        std::vector<std::string> payouts;
    };
    // addCoins adds 10 to the saved rounds at once. doubleCoins leaves the rounds alone and pays
    // through the win panel; with no panel up it logs a line and pays nothing.
    const Case cases[] = {
        {RewardType::addCoins, false, {"Rewarded ad received reward", "addCoins"}, 10, {}},
        {RewardType::doubleCoins, true, {"Rewarded ad received reward", "doubleCoint"}, 0, {"reward"}},
        {RewardType::doubleCoins, false,
         {"Rewarded ad received reward", "doubleCoint", "AdsManager: no win panel to pay the doubled coins"}, 0, {}},
    };
    for (const Case& c : cases) {
        // The trace is a number with the reward type in the tens and the panel flag in the ones.
        SCOPED_TRACE(static_cast<int>(c.reward) * 10 + c.panelUp);
        // Drops the panel left by the case before, so that the last case really runs without one.
        WinPanel::ins.reset();
        // With the key gone, reading -1 later means that nothing was written, which a stored 0
        // would not tell.
        game.store.DeleteKey("rounds");
        payouts.clear();
        if (c.panelUp) {
            UIManager::instance->ShowWinPanel();
            runner().Step();
            ASSERT_TRUE(WinPanel::ins);
        }
        // Without this the show is refused, as in the test above.
        net.SetReady(AdFormat::Rewarded, kRewarded, true);
        ASSERT_TRUE(ads().ShowRewardedAd(c.reward));
        EXPECT_EQ(ads().rewardType, c.reward);
        EXPECT_EQ(net.calls.back(), std::string("Show Rewarded ") + kRewarded);
        log.Clear();
        net.rewarded.receivedReward.Fire(kRewarded, {"coins", 1}, net.InfoFor(AdFormat::Rewarded, kRewarded));
        EXPECT_EQ(log.Entries(), c.log);
        EXPECT_EQ(game.store.GetInt("rounds", -1), c.rounds ? c.rounds : -1);
        // The panel pays after its coin feedback and its fade, so the payout is checked once both
        // have passed, with 0.2 s to spare.
        runner().StepSeconds(WinPanel::kCoinFeedbackSeconds + WinPanel::kFadeSeconds + 0.2);
        EXPECT_EQ(payouts, c.payouts);
        // This line would mean that the one reward had triggered the panel's payment twice.
        EXPECT_FALSE(log.Contains("WinPanel: the coins are already being paid; press ignored"));
        EXPECT_EQ(ads().rewardType, c.reward) << "kept after the reward";
    }
    net.SetReady(AdFormat::Rewarded, kRewarded, true);
    ASSERT_TRUE(ads().ShowRewardedAd(RewardType::addCoins));
    // The coins are added to what is stored: 30 + 10 = 40. The table above began without the key,
    // so it could not tell adding from overwriting.
    game.store.SetInt("rounds", 30);
    net.rewarded.receivedReward.Fire(kRewarded, {"coins", 1}, net.InfoFor(AdFormat::Rewarded, kRewarded));
    EXPECT_EQ(game.store.GetInt("rounds"), 40);
}

TEST_F(AdsManagerTest, AStoppedClockHoldsAScheduledReload) {
    Answer(AdFormat::Interstitial, AdErrorCode::NoFill);
    Time::timeScale = 0.0f;
    // Ten seconds of frames is five times the 2 s wait, yet no load is asked for because game time
    // stands still. Once the clock runs again the full 2 s are still to come.
    runner().StepSeconds(10.0);
    EXPECT_EQ(Loads("Interstitial"), 1);
    Time::timeScale = 1.0f;
    EXPECT_NEAR(SecondsToNextLoad("Interstitial"), 2.0, 2.0 / 60.0);
}

TEST_F(AdsManagerTest, AReloadedSceneKeepsTheFirstManagerAndItsPendingRetry) {
    // Kept only to compare addresses after the reload.
    AdsManager* first = AdsManager::ins.get();
    Answer(AdFormat::Rewarded, AdErrorCode::NoFill);
    runner().scene().LoadScene(GameScene::kIndex);
    runner().Step(2);
    net.DeliverPending();
    EXPECT_EQ(AdsManager::ins.get(), first);
    int managers = 0;
    // The reloaded scene may bring a manager of its own; one that is already being destroyed is
    // not counted.
    for (const auto& o : runner().scene().objects())
        if (!o->IsDestroying() && o->GetComponent<AdsManager>()) ++managers;
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(net.CallCount("InitializeSdk"), 1);
    EXPECT_EQ(net.CallCount("SetSdkKey"), 1);
    EXPECT_EQ(net.CallCount("Create Banner"), 1);
    // One subscriber on each event shows that the reload neither attached a second set of handlers
    // nor removed the survivor's.
    EXPECT_EQ(net.sdkInitialized.subscriberCount(), 1);
    for (const FullscreenAdEvents* e : {&net.interstitial, &net.rewarded}) {
        EXPECT_EQ(e->loaded.subscriberCount(), 1);
        EXPECT_EQ(e->hidden.subscriberCount(), 1);
    }
    EXPECT_EQ(net.banner.loaded.subscriberCount(), 1);
    // The two frames stepped after the reload already count towards the wait, so 2 s less 2/60 s
    // remain.
    EXPECT_NEAR(SecondsToNextLoad("Rewarded"), 2.0 - 2.0 / 60.0, 2.0 / 60.0) << "the retry outlives the load";

    // The debugger button on screen now is the reloaded scene's; the survivor answers it, once.
    ASSERT_TRUE(runner().scene().System<UiSystem>().Click(*runner().scene().Find("settings")->GetComponent<Button>()));
    // The button has to be looked up after the reload, since the first scene's button went with
    // its scene.
    Button& debugger = *runner().scene().Find("ads-debugger")->GetComponent<Button>();
    ASSERT_TRUE(runner().scene().System<UiSystem>().Click(debugger));
    EXPECT_EQ(net.CallCount("ShowMediationDebugger"), 1);
}

TEST_F(AdsManagerTest, TheSdkKeyNeverReachesTheLog) {
    // A rewarded failure, an interstitial success and a banner failure each take a different
    // logging path, and 3 s is long enough for the 2 s rewarded retry to log as well.
    Answer(AdFormat::Rewarded, AdErrorCode::NoFill);
    Answer(AdFormat::Interstitial, std::nullopt);
    net.banner.loadFailed.Fire(kBanner, {AdErrorCode::NoFill, ""});
    runner().StepSeconds(3.0);
    // Shows that the key did reach the network, so its absence from the log is not just because it
    // was never set.
    EXPECT_EQ(net.sdkKey, kKey);
    // An empty log would let the loop below pass without checking anything.
    ASSERT_FALSE(log.Entries().empty());
    for (const std::string& line : log.Entries()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

}  // namespace
}  // namespace medley
