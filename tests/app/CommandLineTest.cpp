/*
 * Runs the medley program as a child process and judges it from outside, by its exit code and
 * printed text. A test hands an argument string to Medley(); the output of a sim run goes through
 * Lines(), which yields one JSON event a line, with "ev" naming its kind and "f" and "t" stamping
 * frame and game time. Small helpers reduce those events to an outcome or a list of tutorial steps
 * that can be compared whole. Seeds are fixed so that runs repeat. Where progress must pass from
 * one run to the next, a store file in a temporary folder carries it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>
#include "../TempFolder.h"
#include "MedleyProcess.h"

namespace {

using medley::Lines;
using medley::Medley;
using medley::Result;

TEST(SimCommand, Level12PrintsItsTrack) {
    const Result r = Medley("sim --level 12 --seed 7");
    ASSERT_EQ(r.code, 0) << r.out;
    const auto events = Lines(r.out);
    // Fatal, because front() and back() below are undefined on an empty vector; a start, a track
    // and an end already make three events.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front()["ev"], "start");
    EXPECT_EQ(events.front()["seed"], 7);
    EXPECT_EQ(events.back()["ev"], "end");
    const auto track = std::find_if(events.begin(), events.end(), [](const auto& e) { return e["ev"] == "track"; });
    ASSERT_NE(track, events.end());
    const auto& areas = (*track)["areas"];
    const auto& buttons = (*track)["buttons"];
    EXPECT_EQ(areas.size(), 6u);
    ASSERT_EQ(buttons.size(), 4u);
    // A set drops duplicates, so a size of 4 means that the four buttons all differ. With six
    // areas over four kinds, at least one kind comes up twice, and the loop below checks that each
    // area has a button to answer it.
    EXPECT_EQ(std::set<std::string>(buttons.begin(), buttons.end()).size(), 4u);
    for (const auto& a : areas) EXPECT_NE(std::find(buttons.begin(), buttons.end(), a), buttons.end()) << a;
    EXPECT_EQ((*track)["racers"], 3);
    EXPECT_EQ((*track)["thirdLane"], true);
    EXPECT_EQ((*track)["buttonSize"], 135);
    // An exact comparison of doubles: it holds because the printed text -0.65 parses to the same
    // double as the literal here.
    EXPECT_EQ((*track)["finishX"], -0.65);
    for (const auto& e : events) {
        EXPECT_TRUE(e.contains("f") && e.contains("t")) << e;
    }
    EXPECT_EQ(Medley("sim --level 12 --seed 7").out, r.out) << "a seed replays the same run";
}

TEST(SimCommand, BadArgumentsGiveOneLineAndExitCode2) {
    // The strings cover a missing value, a value that is no number or out of range, an unknown
    // option, an unreadable file, an incomplete subcommand and two options that exclude each
    // other. All must end alike, with code 2.
    for (const char* args : {"sim --level", "sim --level zero", "sim --level 0", "sim --level 3 --frobnicate",
                             "sim --level 3 --set LevelSaveID", "sim --level 3 --ads fill=2",
                             "sim --level 3 --ads-script /nonexistent/ads.txt", "store", "store fetch x", "store get",
                             "launch", "shot --seconds half", "shot --seconds -0.5", "shot --seconds 1 --frames 2"}) {
        SCOPED_TRACE(args);
        const Result r = Medley(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    }
}

TEST(DesktopCommand, WithoutADisplayItSaysSoInOneLineAndExits1) {
    const std::string store = (medley::MakeTempFolder("nodisplay") / "s.db").string();
    // The env prefix takes the variables away from the child alone, so a display or video driver
    // set on the machine running the tests cannot let the window open. With no subcommand, just
    // --store, the program starts as the desktop game.
    const Result r = Medley("--store '" + store + "'", "2>&1", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
}

// Reads the outcome off the last event. A run that printed nothing, or whose last event has no
// outcome, gives an empty string, which equals none of "win", "loss" and "none", so the caller's
// comparison fails instead of reading past the end.
std::string EndOutcome(const std::string& out) {
    const auto events = Lines(out);
    return events.empty() ? "" : events.back().value("outcome", "");
}

// In a folder of this run's own, so test programs of several build folders never share a script.
std::string WriteScript(const std::string& name, const std::string& text) {
    // Made on the first call and kept for the life of the process. A name used again, such as
    // bad.txt, overwrites the earlier script, so a script must have been run before its name is
    // reused.
    static const std::filesystem::path folder = medley::MakeTempFolder("medley-scripts");
    const auto path = folder / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a child process opens it.
    std::ofstream(path) << text;
    return path.string();
}

// Level and seed are the same in both halves, so the player alone makes the difference between the
// win and the loss.
TEST(SimPlay, TheAutoplayerWinsAnEasyLevelAndAStandingPlayerLoses) {
    const Result win = Medley("sim --level 5 --seed 3 --autoplay");
    ASSERT_EQ(win.code, 0) << win.out.substr(0, 2000);
    EXPECT_EQ(EndOutcome(win.out), "win");
    EXPECT_NE(win.out.find("\"ev\":\"reload\""), std::string::npos) << "runs on to the next level's load";
    std::vector<double> coins, hops;
    // Stays at -1 when no burst event carries "off"; the comparison with the last coin's time then
    // fails, as it should.
    double off = -1.0;
    for (const auto& e : Lines(win.out)) {
        if (e["ev"] == "burst" && e.contains("coin")) coins.push_back(e["t"]);
        if (e["ev"] == "burst" && e.contains("off")) off = e["t"];
        // Vibrations of 25 ms are taken as the coins' hops; pulses of other lengths are left out
        // so that the count can match the coins.
        if (e["ev"] == "vibrate" && e["ms"] == 25) hops.push_back(e["t"]);
    }
    // The interval below needs coins[0] and coins[1], so fewer than two coins must end the test
    // here.
    ASSERT_GE(coins.size(), 2u) << "the payout bursts its coins";
    EXPECT_EQ(hops.size(), coins.size()) << "one pulse a coin";
    const double interval = coins[1] - coins[0];
    // The first gap sets the interval and each later gap must match it to within 0.0011 s, so
    // coins have to leave at an even pace, not merely in order.
    for (size_t i = 1; i < coins.size(); ++i) EXPECT_NEAR(coins[i] - coins[i - 1], interval, 0.0011) << i;
    EXPECT_GT(off, coins.back() + 1.0) << "the burst ends after the last coin's hop";

    const std::string startOnly = WriteScript("start-only.txt", "# tap start and stand by\n0.5 tap start\n");
    const Result loss = Medley("sim --level 5 --seed 3 --script '" + startOnly + "' --until result");
    ASSERT_EQ(loss.code, 0) << loss.out.substr(0, 2000);
    EXPECT_EQ(EndOutcome(loss.out), "loss");
    EXPECT_EQ(Medley("sim --level 5 --seed 3 --script '" + startOnly + "' --until result").out, loss.out)
        << "a seed and a script replay byte for byte";
}

TEST(SimPlay, ASlowPlayerLosesHardLevelsAtLeastSometimes) {
    int losses = 0;
    // Stops at the first loss: if seed 1 already loses, one process is run instead of six. Seed 6
    // is reached only when the five before it gave no loss.
    for (int seed = 1; seed <= 6 && losses == 0; ++seed)
        losses += EndOutcome(Medley("sim --level 20 --autoplay --reaction 2000 --until result --seed " +
                                    std::to_string(seed)).out) == "loss";
    EXPECT_GT(losses, 0);
}

// The level curve's direction on a few fixed seeds (scripts/level-curve plays the full grid): a player
// who switches in time wins every race, while a slow one and one who taps wrong a fifth of the time
// both lose some.
class LevelCurve : public ::testing::TestWithParam<int> {};

// Runs once for each level listed in the instantiation below. Three players times six seeds make
// 18 processes a level, 54 for the three levels, so another level or seed costs noticeable time.
TEST_P(LevelCurve, SwitchingInTimeWinsAndSlownessOrWrongTapsLoseSome) {
    const int level = GetParam();
    constexpr int kSeeds = 6;
    // Plays the level once for each seed from 1 to 6 with the given player options and counts the
    // wins. The comparison yields a bool, which adds 1 for a win and 0 for any other outcome.
    const auto wins = [level](const char* player) {
        int won = 0;
        for (int seed = 1; seed <= kSeeds; ++seed)
            won += EndOutcome(Medley("sim --level " + std::to_string(level) + " --seed " + std::to_string(seed) +
                                     " --autoplay --until result " + player)
                                  .out) == "win";
        return won;
    };
    EXPECT_EQ(wins("--reaction 250"), kSeeds);
    EXPECT_LT(wins("--reaction 600"), kSeeds);
    // The bounds are strict: the slow player above may win at most 5 of 6, and the one who errs at
    // most 4, so mistakes must cost at least two races.
    EXPECT_LT(wins("--reaction 250 --mistakes 0.2"), kSeeds - 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelCurve, ::testing::Values(5, 12, 46));

TEST(SimPlay, AScriptLineNamingNoButtonStopsTheRun) {
    struct Case {
        const char* script;
        const char* says;
    };
    // Each case pairs a script with a piece of the message it must cause. The second script has a
    // well-formed first line and names a button that this level does not offer; the last two fail
    // on the time and on the action word.
    const Case cases[] = {{"0.1 tap nowhere\n", "line 1"},
                          {"0.1 tap start\n1 press skateBoard\n", "no skateBoard button"},
                          {"x tap start\n", "SECONDS"},
                          {"0.1 dance\n", "unknown action"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const Result r = Medley("sim --level 3 --seed 1 --script '" + WriteScript("bad.txt", c.script) + "'");
        EXPECT_EQ(r.code, 2);
        // Shows the last 300 characters on failure. The size is unsigned, so subtracting 300 from
        // a shorter output would wrap round; a 120-character output starts at 0 and is shown
        // whole.
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out.substr(r.out.size() > 300 ? r.out.size() - 300 : 0);
    }
}

// The settings panel by its tap names: the game stands still while it is open, the switches are
// stored and outlive the reload, and a player who then stands still trips and is told so.
TEST(SimPlay, TheSettingsPanelsSwitchesOutliveItsReload) {
    // Script seconds run on while the panel holds the game clock: the taps at 0.4 and 0.6 still
    // take place, though their events carry the game time at which the panel opened. The tap on
    // start waits until after the reload.
    const std::string script = WriteScript("settings.txt",
                                           "0.2 tap settings\n0.4 tap music\n0.6 tap vibration\n0.8 tap reload\n"
                                           "1.5 tap start\n");
    const Result r = Medley("sim --level 5 --seed 3 --script '" + script + "' --until result");
    ASSERT_EQ(r.code, 0) << r.out.substr(0, 2000);
    std::vector<std::string> settings;
    double openedAt = -1.0;
    bool reloaded = false, vibratedAfter = false;
    std::string cause;
    for (const auto& e : Lines(r.out)) {
        const std::string ev = e["ev"];
        if (ev == "settings" && e["open"] == true) openedAt = e["t"];
        if (ev == "setting") {
            settings.push_back(std::string(e["key"]) + "=" + std::to_string(int(e["value"])));
            EXPECT_EQ(e["t"], openedAt) << "no game time passes while the panel is open";
        }
        if (ev == "reload") reloaded = true;
        // Reading the events in order makes the flag a divider: pulses before the reload are
        // ignored, and a single one after it fails the test.
        if (ev == "vibrate" && reloaded) vibratedAfter = true;
        if (ev == "panel" && e["name"] == "loss") cause = e["cause"];
    }
    // One tap each takes both switches to 1, and 1 means off: with vibrateSId=1 the reloaded level
    // must not vibrate.
    EXPECT_EQ(settings, (std::vector<std::string>{"musicSId=1", "vibrateSId=1"}));
    EXPECT_TRUE(reloaded);
    EXPECT_FALSE(vibratedAfter) << "vibration stays off in the reloaded level";
    EXPECT_EQ(cause, "trip");
    EXPECT_EQ(EndOutcome(r.out), "loss");
}

// The tutorial's events in order, as "wait tap 0", "end tap", ...
std::vector<std::string> TutorialEvents(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) {
        if (e["ev"] != "tutorial") continue;
        // The key is tested first because a const JSON object must not be indexed with a key it
        // lacks. Waits carry "wait" and "index", ends carry "end".
        out.push_back(e.contains("wait") ? "wait " + e["wait"].get<std::string>() + " " + std::to_string(e["index"].get<int>())
                                         : "end " + e["end"].get<std::string>());
    }
    return out;
}

TEST(SimTutorial, TheAutoplayerWinsLevelOneThroughItsThreeWaits) {
    const Result r = Medley("sim --level 1 --autoplay --seed 1");
    ASSERT_EQ(r.code, 0) << r.out.substr(0, 2000);
    EXPECT_EQ(EndOutcome(r.out), "win");
    const auto events = Lines(r.out);
    EXPECT_EQ(TutorialEvents(events), (std::vector<std::string>{"wait tap 0", "end tap", "wait button 1", "end button",
                                                                "wait button 2", "end button"}));
    // Each wait: the clock stops and goes again around it; a button wait takes one press, of the
    // hand's button (hurdles, then running), and its end comes after the player's reaction.
    std::vector<double> scales;
    std::vector<int> pressed;
    long long began = -1;
    bool inButtonWait = false;
    for (const auto& e : events) {
        if (e["ev"] == "timescale") scales.push_back(e["value"]);
        // Presses outside a button wait belong to the ordinary race and are left out. The flag is
        // set and cleared by the tutorial events further down, so the order of the log decides
        // which wait a press falls into.
        if (e["ev"] == "press" && inButtonWait) pressed.push_back(e["index"]);
        if (e["ev"] != "tutorial") continue;
        if (e.contains("wait")) {
            began = e["f"];
            inButtonWait = e["wait"] == "button";
        } else {
            // Measured in frames because the game clock stands still during a wait, so "t" would
            // show no difference: 0.250 s times 60 is 15 frames.
            EXPECT_GE(e["f"].get<long long>() - began, 15) << "250 ms of reaction, at 60 frames a second";
            inButtonWait = false;
        }
    }
    // Three waits, each a stop (0) followed by a restart (1). The tap wait adds no press, so the
    // two button waits account for both entries of the next list.
    EXPECT_EQ(scales, (std::vector<double>{0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(pressed, (std::vector<int>{1, 0}));
}

TEST(SimTutorial, AStartTapAloneHoldsTheRaceAtItsFirstFrameOfPlay) {
    const std::string startOnly = WriteScript("tutorial-start.txt", "0.2 tap start\n");
    const Result r = Medley("sim --level 1 --seed 1 --max-seconds 8 --script '" + startOnly + "'");
    ASSERT_EQ(r.code, 0) << r.out.substr(0, 2000);
    const auto events = Lines(r.out);
    EXPECT_EQ(EndOutcome(r.out), "none");
    EXPECT_EQ(TutorialEvents(events), (std::vector<std::string>{"wait tap 0"}));
    const auto wait = std::find_if(events.begin(), events.end(), [](const auto& e) { return e["ev"] == "tutorial"; });
    ASSERT_NE(wait, events.end());
    for (auto e = wait; e != events.end(); ++e) {
        // From the first wait to the end of the log the time must stay the same, and no racer may
        // enter an area, since nobody answers the lesson.
        EXPECT_EQ((*e)["t"], (*wait)["t"]) << "the game clock never moves on: " << *e;
        EXPECT_NE((*e)["ev"], "area") << *e;
    }
    // Frames are still counted while game time stands: 8 seconds at 60 frames make 480. This is
    // also what lets --max-seconds end a run whose clock has stopped.
    EXPECT_EQ(events.back()["frames"], 8 * 60);
}

TEST(SimTutorial, LaterLevelsNeverStop) {
    const Result r = Medley("sim --level 2 --autoplay --seed 1 --until result");
    ASSERT_EQ(r.code, 0) << r.out.substr(0, 2000);
    EXPECT_EQ(r.out.find("\"tutorial\""), std::string::npos);
    EXPECT_EQ(r.out.find("\"timescale\""), std::string::npos);
}

TEST(StoreCommand, RoundTripsValuesThroughAFile) {
    const auto dir = medley::MakeTempFolder("medley-store-cli");
    const std::string store = " --store '" + (dir / "progress.db").string() + "'";
    EXPECT_EQ(Medley("store set CoinSaveID 85" + store).code, 0);
    EXPECT_EQ(Medley("store set name blue" + store).code, 0);
    EXPECT_EQ(Medley("store get CoinSaveID" + store).out, "85\n");
    // The dump shows the kinds kept in the file: 85 comes back as a bare number, blue as quoted
    // text.
    EXPECT_EQ(Medley("store dump" + store).out, "{\"CoinSaveID\":85,\"name\":\"blue\"}\n");
    const Result missing = Medley("store get nothing" + store);
    // A key that is not there gives 1, apart from the 2 that a malformed command gives.
    EXPECT_EQ(missing.code, 1);

    const Result sim = Medley("sim --level 4 --seed 1" + store);
    ASSERT_EQ(sim.code, 0) << sim.out;
    EXPECT_NE(sim.out.find("\"level\":4"), std::string::npos);
    // The simulation writes to the same file: the level asked for with --level is left there as
    // the saved level.
    EXPECT_EQ(Medley("store get LevelSaveID" + store).out, "4\n");
    std::filesystem::remove_all(dir);
}

// A rewarded payout's coins fly once the ad is off the screen: no coin of the burst comes out while
// it shows.
TEST(SimPlay, TheAdPlayerTakesTheRewardedAdAndIsPaidItsZoneOnceTheAdHasClosed) {
    // With fill=1 an ad is there to be watched and the payout comes by "reward"; with fill=0 there
    // is none and the player falls back on "next".
    const struct {
        const char* ads;
        const char* via;
    } cases[] = {{"fill=1,latency=1", "reward"}, {"fill=0,latency=1", "next"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ads);
        const Result r = Medley(std::string("sim --level 5 --seed 3 --autoplay --autoplay-ads --ads ") + c.ads);
        ASSERT_EQ(r.code, 0) << r.out.substr(0, 2000);
        int payouts = 0, coins = 0;
        bool adShowing = false;
        for (const auto& e : Lines(r.out)) {
            if (e["ev"] == "ad" && e["event"] == "OnRewardedAdDisplayedEvent") adShowing = true;
            if (e["ev"] == "ad" && e["event"] == "OnRewardedAdDismissedEvent") adShowing = false;
            if (e["ev"] == "burst" && e.contains("coin")) {
                ++coins;
                EXPECT_FALSE(adShowing) << "coin " << e["coin"] << " came out behind the ad, frame " << e["f"];
            }
            if (e["ev"] != "payout") continue;
            ++payouts;
            EXPECT_EQ(e["via"], c.via);
            EXPECT_EQ(e["amount"], e["base"].get<int>() * e["zone"].get<int>());
            // Both sides are booleans, so this demands a zone above 1 for a rewarded payout and
            // forbids it for a plain one. A base of 10 in zone 3, for example, must pay 30.
            EXPECT_EQ(e["zone"].get<int>() > 1, std::string(c.via) == "reward");
        }
        EXPECT_EQ(payouts, 1);
        // Without this, a run that released no coins would pass the check inside the loop by not
        // reaching it.
        EXPECT_GT(coins, 0);
    }
}

TEST(SimPlay, FiveWonLevelsAreSavedWithTheCoinsTheirPanelsPaid) {
    const auto dir = medley::MakeTempFolder("medley-five-levels");
    const std::string store = " --store '" + (dir / "s.db").string() + "'";
    const Result run = Medley("sim --levels 5 --autoplay --seed 1" + store);
    ASSERT_EQ(run.code, 0) << run.out.substr(0, 2000);
    int paid = 0, payouts = 0;
    for (const auto& e : Lines(run.out)) {
        if (e["ev"] != "payout") continue;
        ++payouts;
        EXPECT_EQ(e["via"], "next");
        EXPECT_EQ(e["amount"], e["base"].get<int>() * e["zone"].get<int>());
        paid += e["amount"].get<int>();
    }
    EXPECT_EQ(payouts, 5);
    // Keeps the comparison with the saved coins from passing as 0 against 0.
    EXPECT_GT(paid, 0);
    const auto saved = nlohmann::json::parse(Medley("store dump" + store).out);
    // The run starts on a new store at level 1, so after five wins the saved level is 6, the next
    // one to play.
    EXPECT_EQ(saved["LevelSaveID"], 6);
    EXPECT_EQ(saved["CoinSaveID"], paid);
    std::filesystem::remove_all(dir);
}

// A shared temporary folder is where others may have placed links: both commands keep the
// shared picture in the user's own cache folder instead.
TEST(CommandLine, SimAndShotKeepTheSharedPictureInTheUsersOwnCacheFolder) {
    namespace fs = std::filesystem;
    const auto dir = medley::MakeTempFolder("medley-cache");
    fs::create_directories(dir / "home");
    fs::create_directories(dir / "tmp");
    std::ofstream(dir / "script.txt") << "0.1 tap share\n";
    // HOME and TMPDIR point into this test's folder, so both places can be inspected afterwards.
    // XDG_CACHE_HOME is removed because, where set, it takes the place of ~/.cache.
    const std::string env = "env -u XDG_CACHE_HOME HOME='" + (dir / "home").string() + "' TMPDIR='" +
                            (dir / "tmp").string() + "' SDL_VIDEODRIVER=offscreen";
    const fs::path picture = dir / "home" / ".cache" / "medley" / "shared img.png";
    const std::string commands[] = {"sim --seed 1 --max-seconds 2",
                                    "shot --frames 30 --out '" + (dir / "x.png").string() + "'"};
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        // Cleared before each command, so the picture found after shot cannot be the one sim left.
        fs::remove_all(dir / "home" / ".cache");
        const medley::Result r =
            medley::Medley(command + " --script '" + (dir / "script.txt").string() + "'", "2>/dev/null", env);
        EXPECT_EQ(r.code, 0) << r.out.substr(0, 2000);
        EXPECT_TRUE(fs::is_regular_file(picture)) << r.out.substr(0, 2000);
        // An exact match with mode 0700: a single permission bit for group or others fails it.
        EXPECT_EQ(fs::status(picture.parent_path()).permissions(), fs::perms::owner_all) << "only the user may enter";
        EXPECT_TRUE(fs::is_empty(dir / "tmp")) << "nothing in the shared temporary folder";
    }
    fs::remove_all(dir);
}

}  // namespace
