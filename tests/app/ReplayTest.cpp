/*
 * Runs the simulator as a separate process, takes the first line of its output as a replay code,
 * then hands that code to a second process and compares what the two races logged. The logs hold
 * one JSON event per line, so the helpers cut or filter them by the "ev" field before the tests
 * compare them. Each test writes its scripts and event files into the fixture's temporary folder.
 * Beyond the round trip, the tests hold the code to a length limit, match it against the shared
 * address and check how damaged codes are refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../TempFolder.h"
#include "MedleyProcess.h"
#include "app/frame/AppSetup.h"
#include "game/services/ReplayCode.h"

namespace medley {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error, so a missing log shows up
// later as a comparison with no lines.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The log up to its first panel: what a race and its replay share.
std::vector<std::string> UpToPanel(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        // The line is stored before it is tested, so the panel itself is part of the result. A log
        // without a panel comes back whole, and a line that is not JSON throws and fails the test.
        lines.push_back(line);
        if (nlohmann::json::parse(line)["ev"] == "panel") break;
    }
    return lines;
}

// The racers' part of the log up to its first panel.
std::vector<std::string> RaceSteps(const std::string& log) {
    // The whole line is kept, not just its kind, so a comparison covers the fields too. The kinds
    // are distinct, so a line is added at most once, and the log's order is preserved.
    std::vector<std::string> steps;
    for (const std::string& line : UpToPanel(log)) {
        const std::string ev = nlohmann::json::parse(line)["ev"];
        for (const char* kind : {"press", "state", "area", "good", "bad", "jump", "land", "finish", "result", "panel"})
            if (ev == kind) steps.push_back(line);
    }
    return steps;
}

// Unlike UpToPanel this looks through the whole log, so callers that want the first race's event
// take element 0 after checking that there is one.
std::vector<nlohmann::json> Named(const std::string& log, const std::string& ev) {
    std::vector<nlohmann::json> found;
    for (const auto& e : Lines(log))
        if (e["ev"] == ev) found.push_back(e);
    return found;
}

// GoogleTest builds a new fixture for each test, so the folder is made before the test body runs
// and removed after it, even when an assertion has ended the body early.
class Replay : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_ = MakeTempFolder("medley-replay");
};

TEST_F(Replay, EveryKindOfRaceFromTheSimulatorPlaysBackToTheSameEvents) {
    // Wins, losses to a slow or careless player, trips at hurdles, the first lesson's touches and
    // a settings pause in the middle of a race.
    const std::vector<std::string> races = {
        "--level 1 --seed 1 --autoplay",
        "--level 2 --seed 5 --autoplay --mistakes 0.3",
        "--level 5 --seed 3 --autoplay",
        "--level 8 --seed 11 --autoplay --reaction 600",
        "--level 12 --seed 7 --autoplay --reaction 600",
        "--level 14 --seed 2 --autoplay --mistakes 0.2",
        "--level 20 --seed 4 --autoplay --mistakes 0.35",
        "--level 27 --seed 9 --autoplay --reaction 400 --mistakes 0.1",
        "--level 33 --seed 6 --autoplay --set MaxMultiplierLevel=8",
        "--level 46 --seed 3 --autoplay",
        "--level 46 --seed 40 --autoplay --mistakes 0.2",
        "--level 60 --seed 12 --autoplay --reaction 150 --set MaxMultiplierLevel=10",
        "--level 6 --seed 2 --script PAUSE",
        // A cap bought in the shop before the start is the race's cap.
        "--level 3 --seed 2 --set CoinSaveID=1000 --script SHOP",
    };
    std::ofstream(dir_ / "pause.txt") << "0.5 tap start\n4 tap settings\n6 tap settings-close\n7 press runningNormal\n";
    std::ofstream(dir_ / "shop.txt") << "0.5 tap shop\n1 tap upgrade:MaxMultiplierLevel\n3 tap shop-exit\n5 tap start\n"
                                        "7 press swimming\n9 press jumpingObstacle\n11 press runningNormal\n";
    // These show that the table still covers what it is meant to. They are checked after the loop.
    int wins = 0, losses = 0, trips = 0, mistakes = 0, touches = 0;
    std::vector<std::size_t> lengths;
    // The arguments are copied because the script placeholders are replaced below. The trace is
    // set first, so a failure prints the row as it stands in the table.
    for (std::string args : races) {
        SCOPED_TRACE(args);
        // "--script PAUSE" becomes "--script" and the path of pause.txt in the temporary folder.
        // The choice of comparison further down relies on finding "shop.txt" in the changed text.
        for (const char* name : {"PAUSE", "SHOP"})
            if (const auto at = args.find(name); at != std::string::npos)
                args.replace(at, std::string(name).size(), (dir_ / (std::string(name) == "PAUSE" ? "pause.txt" : "shop.txt")).string());
        const fs::path events = dir_ / "race.jsonl";
        // The events go to a file and stderr is dropped, which leaves the code as the first line
        // of the captured output. A failed ASSERT here ends the whole test, so the later rows do
        // not run.
        const Result made = Medley("sim " + args + " --until panel --events '" + events.string() + "' --replay-out", "2>/dev/null");
        ASSERT_EQ(made.code, 0) << made.out;
        const std::string code = made.out.substr(0, made.out.find('\n'));
        ASSERT_FALSE(code.empty());
        lengths.push_back(code.size());
        const std::string race = ReadFile(events);

        // With no events file named, the replay's log is read from its output. Stderr is merged in
        // so that a refusal appears in the failure message, cut to 300 characters.
        const Result replay = Medley("sim --replay " + code, "2>&1");
        ASSERT_EQ(replay.code, 0) << replay.out.substr(0, 300);
        // What the shop did before the start is the race's only through its cap: the race itself
        // must match there; everywhere else the whole log.
        if (args.find("shop.txt") != std::string::npos) EXPECT_EQ(RaceSteps(replay.out), RaceSteps(race));
        else EXPECT_EQ(UpToPanel(replay.out), UpToPanel(race));
        // A race may reach its panel without a result event; then there is nothing to compare here
        // and the log comparison above has to do.
        const auto result = Named(race, "result"), replayed = Named(replay.out, "result");
        if (!result.empty()) {
            ASSERT_FALSE(replayed.empty());
            EXPECT_EQ(replayed[0]["outcome"], result[0]["outcome"]);
            EXPECT_EQ(replayed[0]["multiplier"], result[0]["multiplier"]);
        }
        // Wins, losses, mistakes and touches grow by at most one per race, while trips counts
        // panels. Losses are read from the first panel's name, and a panel without a cause counts
        // as no trip.
        wins += !result.empty() && result[0]["outcome"] == "win";
        losses += !Named(race, "panel").empty() && Named(race, "panel")[0]["name"] == "loss";
        for (const auto& panel : Named(race, "panel")) trips += panel.value("cause", "") == "trip";
        mistakes += !Named(race, "bad").empty();
        touches += !Named(race, "tutorial").empty();
    }
    // Without these, the loop could pass on a table in which nobody loses, trips or errs.
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
    EXPECT_GT(trips, 0);
    EXPECT_GT(mistakes, 0);
    EXPECT_GT(touches, 0);
    // Sorting is for the median: with fourteen races, index 7 is the eighth shortest, the upper of
    // the two middle values. The lengths are printed for information and have no limit here.
    std::sort(lengths.begin(), lengths.end());
    std::cout << "replay code lengths: median " << lengths[lengths.size() / 2] << ", max " << lengths.back() << "\n";
}

TEST_F(Replay, ALevel46RaceOfTwentyPressesIsACodeOfAtMostSixtyFourCharacters) {
    // A player who taps twice in every area, on a seed as a window or a page draws them.
    std::string script = "0.5 tap start\n";
    // The presses fall at 2, 4.5, 7 and so on up to 49.5 seconds.
    for (int i = 0; i < 20; ++i) script += std::to_string(2 + i * 2.5) + " press runningNormal\n";
    std::ofstream(dir_ / "taps.txt") << script;
    // The seed is the last one below kWindowedSeeds, so the length is measured at the upper end of
    // that range.
    const Result made = Medley("sim --level 46 --seed " + std::to_string(AppSetup::kWindowedSeeds - 1) + " --script '" +
                                   (dir_ / "taps.txt").string() +
                                   "' --until panel --events '" + (dir_ / "e.jsonl").string() + "' --replay-out",
                               "2>/dev/null");
    ASSERT_EQ(made.code, 0);
    const std::string code = made.out.substr(0, made.out.find('\n'));
    const auto decoded = ReplayCode::Decode(code);
    ASSERT_TRUE(decoded.code) << decoded.problem;
    EXPECT_EQ(decoded.code->presses.size(), 21u) << "the start and twenty presses";
    EXPECT_LE(code.size(), 64u) << code;
}

TEST_F(Replay, ShareRaceOnThePanelSendsTheRaceAsThePagesAddress) {
    // A player who starts and then stands: the loss panel is up well before 45 s.
    std::ofstream(dir_ / "stand.txt") << "0.5 tap start\n45 tap share-race\n";
    const fs::path events = dir_ / "e.jsonl";
    // The run is ended by time, since "--until panel" would stop it before the tap at 45 seconds.
    const Result made = Medley("sim --level 3 --seed 1 --script '" + (dir_ / "stand.txt").string() +
                                   "' --max-seconds 46 --events '" + events.string() + "' --replay-out",
                               "2>/dev/null");
    ASSERT_EQ(made.code, 0);
    const std::string code = made.out.substr(0, made.out.find('\n'));
    const auto shares = Named(ReadFile(events), "share");
    // One tap must give exactly one share event, and its address must end in the same code that
    // the simulator printed.
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]["race"], "https://medley.example.com/?replay=" + code);
}

TEST_F(Replay, ABadCodeIsOneLineAndPlaysNothing) {
    const Result good = Medley("sim --level 5 --seed 3 --autoplay --until panel --events /dev/null --replay-out", "2>/dev/null");
    ASSERT_EQ(good.code, 0);
    const std::string code = good.out.substr(0, good.out.find('\n'));
    std::string flipped = code;
    // The swap guarantees a different character whatever was there: an A becomes a B, anything
    // else becomes an A.
    flipped[8] = flipped[8] == 'A' ? 'B' : 'A';
    // The four cases are one changed character, a code cut short by three characters, plain text,
    // and a very short string.
    for (const std::string& bad : {flipped, code.substr(0, code.size() - 3), std::string("hello"), std::string("AAAA")}) {
        SCOPED_TRACE(bad);
        const Result r = Medley("sim --replay '" + bad + "'", "2>&1");
        EXPECT_EQ(r.code, 2);
        // Both output streams are captured together, so a single newline means that the message
        // came alone, with no event lines. The rfind from position 0 below tests that the output
        // starts with the message.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        EXPECT_EQ(r.out.rfind("medley sim: This replay cannot be played: ", 0), 0u) << r.out;
    }
    // A replay plays on a store of its own: none of the player's is ever read or written.
    const Result withStore = Medley("sim --replay " + code + " --store '" + (dir_ / "s.db").string() + "'", "2>&1");
    // The simulator refuses a store given together with a replay, and must do so before it creates
    // the file.
    EXPECT_EQ(withStore.code, 2);
    EXPECT_FALSE(fs::exists(dir_ / "s.db"));
}

}  // namespace
}  // namespace medley
