/*
 * Drives the simulated ad network through loads, shows and closes and compares the events it
 * delivers, in order, with expected lists; the script parser is checked by its error messages and
 * entries. A Recorder subscribes to the network and turns each event into a line of text. Requests
 * only queue their answers: a test calls a load or show, advances the clock with Update, and then
 * takes the lines. Update(0.0) moves no time and serves to deliver what is already due.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/AdScript.h"
#include "engine/platform/SimulatedAdNetwork.h"

namespace medley {
namespace {

constexpr const char* kId = "unit";

// Every event of the network as one line, "format event [code]", in delivery order.
class Recorder {
public:
    // The subscriptions hold this, so the recorder has to stay at its address while the network
    // may still deliver events. Each lambda copies name, because the local string ends with its
    // loop turn.
    explicit Recorder(SimulatedAdNetwork& net) {
        net.sdkInitialized.Subscribe([this](const AdSdkConfiguration&) { lines.push_back("sdk initialized"); });
        for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial}) {
            FullscreenAdEvents& e = net.EventsOf(f);
            const std::string name(ToString(f));
            e.loaded.Subscribe([this, name](const std::string&, const AdInfo&) { lines.push_back(name + " loaded"); });
            e.loadFailed.Subscribe([this, name](const std::string&, const AdErrorInfo& err) {
                lines.push_back(name + " loadFailed " + std::string(ToString(err.code)));
            });
            e.displayed.Subscribe([this, name](const std::string&, const AdInfo&) { lines.push_back(name + " displayed"); });
            e.displayFailed.Subscribe([this, name](const std::string&, const AdErrorInfo& err, const AdInfo&) {
                lines.push_back(name + " displayFailed " + std::string(ToString(err.code)));
            });
            e.hidden.Subscribe([this, name](const std::string&, const AdInfo&) { lines.push_back(name + " hidden"); });
            e.receivedReward.Subscribe([this, name](const std::string&, const AdReward&, const AdInfo&) {
                lines.push_back(name + " reward");
            });
        }
        for (AdFormat f : {AdFormat::Banner, AdFormat::MRec}) {
            AdViewEvents& e = net.ViewEventsOf(f);
            const std::string name(ToString(f));
            e.loaded.Subscribe([this, name](const std::string&, const AdInfo&) { lines.push_back(name + " loaded"); });
            e.loadFailed.Subscribe([this, name](const std::string&, const AdErrorInfo& err) {
                lines.push_back(name + " loadFailed " + std::string(ToString(err.code)));
            });
        }
    }
    // The lines since the last call.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;
};

// With a latency of 1.5 the first update stops at 1.49, where nothing may have arrived, and the
// next reaches 1.51, where both answers must be there. With a latency of 0 the answers still wait
// for the update.
TEST(SimulatedAdNetwork, InitialisationAndLoadsAnswerAfterTheLatencyAndNeverInsideTheCall) {
    for (const double latency : {0.0, 1.5}) {
        SCOPED_TRACE(latency);
        SimulatedAdNetwork net(1.0, latency, 1);
        Recorder rec(net);
        net.InitializeSdk();
        net.LoadRewardedAd(kId);
        EXPECT_TRUE(rec.Take().empty()) << "nothing inside the calls";
        if (latency > 0.0) {
            net.Update(latency - 0.01);
            EXPECT_TRUE(rec.Take().empty());
            EXPECT_FALSE(net.initialized());
            EXPECT_EQ(net.units().at(0).state, SimulatedAdNetwork::UnitState::Loading);
        }
        // The expected list also fixes the order: the initialisation was asked for first and is
        // reported before the load.
        net.Update(0.02);
        EXPECT_EQ(rec.Take(), (std::vector<std::string>{"sdk initialized", "Rewarded loaded"}));
        EXPECT_TRUE(net.initialized());
        EXPECT_TRUE(net.IsRewardedAdReady(kId));
    }
}

TEST(SimulatedAdNetwork, TheFillRateDecidesWithItsOwnGenerator) {
    struct Case {
        double fillRate;
        int filled;  // of 20; -1: some but not all
    };
    for (const Case c : {Case{0.0, 0}, Case{1.0, 20}, Case{0.5, -1}}) {
        SCOPED_TRACE(c.fillRate);
        // Seeding, drawing once and seeding again makes the next global draw known in advance. If
        // the network took even one number from the shared generator, the draw at the end of the
        // loop body would differ.
        Random::Seed(3);
        const int expectedDraw = Random::Range(0, 1'000'000);
        Random::Seed(3);
        SimulatedAdNetwork net(c.fillRate, 0.0, 9);
        Recorder rec(net);
        int filled = 0;
        for (int i = 0; i < 20; ++i) {
            net.LoadInterstitial("unit" + std::to_string(i));
            // With zero latency an update of no time is enough to deliver the answer, so each turn
            // of the loop sees exactly its own load.
            net.Update(0.0);
            for (const std::string& line : rec.Take()) {
                if (line == "Interstitial loaded") {
                    ++filled;
                } else {
                    EXPECT_EQ(line, "Interstitial loadFailed NoFill");
                }
            }
        }
        if (c.filled >= 0) {
            EXPECT_EQ(filled, c.filled);
        } else {
            // At a rate of one half the exact count depends on the generator's sequence, so it is
            // only required to lie from 1 to 19.
            EXPECT_TRUE(filled > 0 && filled < 20) << filled;
        }
        EXPECT_EQ(Random::Range(0, 1'000'000), expectedDraw) << "the game's numbers are untouched";
    }
}

TEST(SimulatedAdNetwork, AScriptOverridesTheFillRateUntilItRunsOut) {
    SimulatedAdNetwork net(1.0, 0.0, 1);
    net.UseScript(AdScript::Parse("rewarded fail NoFill x2  # two misses\n"
                                  "rewarded fail NetworkError\n"
                                  "banner fail NoNetwork\n",
                                  "test"));
    Recorder rec(net);
    // The first three loads use up the script's rewarded entries: NoFill twice through x2, then
    // NetworkError. The fourth finds none left and falls back to the fill rate of 1.0, so it
    // loads.
    for (int i = 0; i < 4; ++i) {
        net.LoadRewardedAd(kId);
        net.Update(0.0);
    }
    // No script line names interstitials, so this load follows the fill rate, while the banner
    // still gets its own entry although rewarded lines stand before it.
    net.LoadInterstitial(kId);
    net.CreateBanner(kId, AdViewPosition::BottomCenter);
    net.Update(0.0);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"Rewarded loadFailed NoFill", "Rewarded loadFailed NoFill",
                                                    "Rewarded loadFailed NetworkError", "Rewarded loaded",
                                                    "Interstitial loaded", "Banner loadFailed NoNetwork"}));
    // The banner was the last unit asked for, so it stands at the back of the list.
    EXPECT_EQ(net.units().back().lastError, AdErrorCode::NoNetwork);
    EXPECT_EQ(net.units().back().state, SimulatedAdNetwork::UnitState::Failed);
}

TEST(SimulatedAdNetwork, ARewardComesOnlyWhenTheCountdownEndsAndAfterTheAdIsClosed) {
    struct Case {
        const char* what;
        bool autoClose;
        std::optional<double> closeAfter;  // seconds after the show
        std::vector<std::string> events;   // after the display
    };
    // The cases are placed relative to the network's own countdown length, one second before and
    // one second after its end, so they stay valid if the constant changes.
    const double full = SimulatedAdNetwork::kRewardedSeconds;
    const Case cases[] = {
        {"closed early", false, full - 1.0, {"Rewarded hidden"}},
        {"closed after the countdown", false, full + 1.0, {"Rewarded hidden", "Rewarded reward"}},
        {"closes itself", true, std::nullopt, {"Rewarded hidden", "Rewarded reward"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatedAdNetwork net(1.0, 0.0, 1);
        net.autoClose = c.autoClose;
        Recorder rec(net);
        net.LoadRewardedAd(kId);
        net.Update(0.0);
        net.ShowRewardedAd(kId);
        EXPECT_EQ(net.showingAd()->secondsLeft, full);
        EXPECT_TRUE(net.showingAd()->rewarded);
        net.Update(0.0);
        EXPECT_EQ(rec.Take(), (std::vector<std::string>{"Rewarded loaded", "Rewarded displayed"}));
        EXPECT_FALSE(net.IsRewardedAdReady(kId)) << "a shown ad is used up";

        const double until = c.closeAfter.value_or(full + 1.0);
        // A quarter of a second is exact in binary, so adding it up brings no rounding drift that
        // could move the close to the other side of the countdown's end.
        for (double t = 0.0; t < until; t += 0.25) net.Update(0.25);
        // The extra update flushes anything still queued, so empty lines prove that a finished
        // countdown alone pays no reward. In the self-closing case the events came during the loop
        // and are compared further down.
        if (c.closeAfter) {
            net.Update(0.0);
            EXPECT_TRUE(rec.lines.empty()) << "nothing before the close, the reward included";
            EXPECT_TRUE(net.CloseShowingAd());
        }
        // Gives ten more seconds for late events, so a second reward or a repeated hidden event
        // would show up in the comparison.
        for (int i = 0; i < 40; ++i) net.Update(0.25);
        EXPECT_EQ(rec.Take(), c.events);
        EXPECT_FALSE(net.showingAd());
        // Closing with no ad on screen is refused by returning false and is not an error.
        EXPECT_FALSE(net.CloseShowingAd());
    }
}

TEST(SimulatedAdNetwork, ScriptedDisplaysAndShowsOfUnreadyAdsFail) {
    SimulatedAdNetwork net(1.0, 0.0, 1);
    net.UseScript(AdScript::Parse("interstitial fill display-fail AdDisplayFailed\ninterstitial fill close-early\n", "t"));
    Recorder rec(net);
    // Nothing was loaded, so the show must fail, but the failure too is reported by the next
    // update and not inside the call.
    net.ShowInterstitial(kId);
    EXPECT_TRUE(rec.Take().empty());
    net.Update(0.0);
    EXPECT_EQ(rec.Take(), std::vector<std::string>{"Interstitial displayFailed FullscreenAdNotReady"});

    net.LoadInterstitial(kId);
    net.Update(0.0);
    net.ShowInterstitial(kId);
    net.Update(0.0);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"Interstitial loaded", "Interstitial displayFailed AdDisplayFailed"}));

    net.LoadInterstitial(kId);
    net.Update(0.0);
    net.ShowInterstitial(kId);
    // Half the ad's length is enough here because close-early ends it before its countdown does.
    // The update of no time after it gives an event queued by the first one its turn.
    net.Update(SimulatedAdNetwork::kInterstitialSeconds / 2.0);
    net.Update(0.0);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"Interstitial loaded", "Interstitial displayed", "Interstitial hidden"}));
}

TEST(SimulatedAdNetwork, ViewsLoadOnCreationAndShowWhenAsked) {
    SimulatedAdNetwork net(1.0, 1.0, 1);
    Recorder rec(net);
    net.CreateBanner(kId, AdViewPosition::BottomCenter);
    // The request to show is remembered: the banner appears as soon as it has loaded, without a
    // second call. The MRec below goes the other way round, loaded first and hidden until it is
    // asked for.
    net.ShowBanner(kId);
    EXPECT_FALSE(net.bannerShown()) << "nothing to show before it loads";
    net.Update(1.0);
    EXPECT_EQ(rec.Take(), std::vector<std::string>{"Banner loaded"});
    EXPECT_TRUE(net.bannerShown());
    net.CreateMRec("m", AdViewPosition::BottomCenter);
    net.Update(1.0);
    EXPECT_FALSE(net.mrecShown());
    net.ShowMRec("m");
    EXPECT_TRUE(net.mrecShown());
    net.HideMRec("m");
    EXPECT_FALSE(net.mrecShown());

    net.ShowMediationDebugger();
    EXPECT_TRUE(net.debuggerOpen());
    net.CloseDebugger();
    EXPECT_FALSE(net.debuggerOpen());
}

TEST(AdScript, ABadLineNamesItsNumberAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"# fine\nrewarde fill", "ads.txt:2: unknown format 'rewarde'"},
        {"rewarded", "ads.txt:1: missing 'fill' or 'fail CODE'"},
        {"rewarded fail", "ads.txt:1: missing an error code after 'fail'"},
        {"rewarded fail NoFil", "ads.txt:1: unknown error code 'NoFil' (Unspecified, NoFill,"},
        {"rewarded filled", "ads.txt:1: expected 'fill' or 'fail CODE', not 'filled'"},
        {"banner fill close-early", "ads.txt:1: display results are for full-screen formats only"},
        {"rewarded fill display-fail", "ads.txt:1: missing an error code after 'display-fail'"},
        {"rewarded fill close-early now", "ads.txt:1: unexpected 'now'"},
        {"rewarded fail NoFill x0", "ads.txt:1: the repeat count must be from x1 to x10000"},
        {"x1", "ads.txt:1: a repeat count needs a load before it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            AdScript::Parse(c.text, "ads.txt");
            // Reached only when Parse did not throw. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // rfind with start position 0 can only match at the beginning, so this is a
            // starts-with test. That lets the unknown error code case give just the start of the
            // list of valid codes.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    std::string flood;
    for (int i = 0; i < 101; ++i) flood += "banner fill x10000\n";
    // The inner handler checks the message and throws again, so that EXPECT_THROW can still check
    // the type.
    EXPECT_THROW(
        try { AdScript::Parse(flood, "ads.txt"); } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()).rfind("ads.txt:101: the script holds more than 1000000 loads", 0), 0u)
                << e.what();
            throw;
        },
        std::invalid_argument);
    const AdScript ok = AdScript::Parse("\n  # only a comment\nmrec fill\nrewardedInterstitial fail NoNetwork x3\n", "t");
    ASSERT_EQ(ok.entries().size(), 4u);
    EXPECT_EQ(ok.entries()[0].format, AdFormat::MRec);
    EXPECT_EQ(ok.entries()[3].loadError, AdErrorCode::NoNetwork);
    EXPECT_EQ(ok.entries()[3].line, 4);
}

}  // namespace
}  // namespace medley
