#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../TempFolder.h"
#include "MedleyProcess.h"

namespace medley {
namespace {

namespace fs = std::filesystem;

std::size_t LineCount(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

class SimRun : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(dir_); }

    // `sim --level 3 --seed 1` with the script; level 3's buttons: runningNormal, jumpingObstacle, swimming.
    Result Play(const std::string& script, const std::string& more = "", const std::string& redirect = "2>/dev/null") {
        // gtest builds a new fixture for each test, so this name never clashes with another test's
        // script.
        const fs::path path = dir_ / "script.txt";
        std::ofstream(path) << script;
        return Medley("sim --level 3 --seed 1 --script '" + path.string() + "' " + more, redirect);
    }

    fs::path dir_ = MakeTempFolder("medley-sim-run");
};

TEST_F(SimRun, APressBeforeTheButtonsExistActsOnceTheyDo) {
    const Result r = Play("0 press runningNormal\n0 tap start\n", "--until result");
    EXPECT_EQ(r.code, 0) << r.out.substr(0, 500);
}

TEST_F(SimRun, EveryPressDueInOneFrameIsMade) {
    // Twelve presses, all due at 3 s, cycle through the three states so that their initials spell
    // out the order.
    std::string script = "0 tap start\n";
    const char* states[] = {"runningNormal", "swimming", "jumpingObstacle"};
    for (int i = 0; i < 12; ++i) script += "3 press " + std::string(states[i % 3]) + "\n";
    const Result r = Play(script, "--until result");
    ASSERT_EQ(r.code, 0) << r.out.substr(0, 500);
    // Gathers the initials by frame number. A press that slipped to a later frame would add a
    // second key and fail the size check.
    std::map<int, std::string> pressesByFrame;
    for (const auto& e : Lines(r.out))
        if (e["ev"] == "press" && e["t"] > 2.0) pressesByFrame[e["f"].get<int>()] += e["state"].get<std::string>()[0];
    // All in the frame they came due in, in file order.
    ASSERT_EQ(pressesByFrame.size(), 1u);
    EXPECT_EQ(pressesByFrame.begin()->second, "rsjrsjrsjrsj");
}

TEST_F(SimRun, ATapAndAPressInOneFrameBothAct) {
    // A standing player's loss panel is up well before 40 s; its restart reloads the scene, and the
    // press waits for the new scene's buttons, where it lands on the start screen in front of them.
    const Result r = Play("0 tap start\n40 tap restart\n40 press swimming\n", "--levels 1 --max-seconds 45");
    ASSERT_EQ(r.code, 0) << r.out.substr(0, 500);
    int reloads = 0, covered = 0;
    for (const auto& e : Lines(r.out)) {
        reloads += e["ev"] == "reload";
        // find() == 0 means the text starts with this phrase. "ev" is tested first, so "text" is
        // read only from log events.
        covered += e["ev"] == "log" && e["text"].get<std::string>().find("script line 3: the swimming button is covered") == 0;
    }
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(covered, 1);
}

TEST_F(SimRun, APressThatCanNeverActStopsTheRunWithItsLine) {
    const Result r = Play("0 tap start\n\n1 press gymnastics\n", "", "2>&1 >/dev/null");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(LineCount(r.out), 1u) << r.out;
    EXPECT_NE(r.out.find("line 3"), std::string::npos) << r.out;
}

// Level 1 with the settings opened and closed in each of its three lessons, and a wrong press
// before the first answer: every lesson waits on until its own answer, and the race is won.
TEST_F(SimRun, TheLessonsWaitAcrossTheSettingsAndAWrongPressIsJudgedWhenMade) {
    const fs::path path = dir_ / "lessons.txt";
    std::ofstream(path) << "0.2 tap start\n1.2 tap settings\n1.5 tap settings-close\n2 touch\n"
                           "5 press runningNormal\n5.3 tap settings\n5.6 tap settings-close\n6 press jumpingObstacle\n"
                           "14.5 tap settings\n14.8 tap settings\n15 press runningNormal\n20.6 press jumpingObstacle\n";
    const Result r = Medley("sim --level 1 --seed 1 --until result --script '" + path.string() + "'", "2>/dev/null");
    ASSERT_EQ(r.code, 0) << r.out.substr(0, 500);
    std::vector<std::string> seen;
    for (const auto& e : Lines(r.out)) {
        const std::string ev = e["ev"];
        if (ev == "tutorial") seen.push_back(e.contains("wait") ? "wait " + e["wait"].get<std::string>() : "end");
        if (ev == "timescale") seen.push_back(e["value"] == 0.0 ? "stop" : "go");
        if (ev == "settings") seen.push_back(e["open"] ? "open" : "close");
        if (ev == "good" || ev == "bad") seen.push_back(ev);
        if (ev == "result") seen.push_back(e["outcome"]);
    }
    const std::vector<std::string> expected{
        "wait tap",    "stop", "open", "close", "go",   "end",                        // the tap wait
        "wait button", "stop", "bad",  "open",  "close", "good", "go", "end",          // hurdles
        "wait button", "stop", "open", "close", "good",  "go",   "end",                // running
        "good",        "win"};
    EXPECT_EQ(seen, expected);
}

// Writes to /dev/full fail as on a full disk, which tests the event file and standard output in
// turn.
TEST_F(SimRun, AnEventLogThatCannotBeWrittenFailsTheRun) {
    const struct {
        const char* args;
        const char* redirect;
        const char* says;
    } cases[] = {
        {"--events /dev/full", "2>&1", "'/dev/full'"},
        {"", "2>&1 >/dev/full", "standard output"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = Medley(std::string("sim --level 2 --seed 1 --autoplay ") + c.args, c.redirect);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(LineCount(r.out), 1u) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
}

}  // namespace
}  // namespace medley
