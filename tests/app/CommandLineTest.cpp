#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <set>
#include <string>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

namespace {

struct Result {
    int code;
    std::string out;
};

// Runs the real executable through the shell; the arguments are the tests' own fixed words.
Result Medley(const std::string& args) {
    const std::string command = std::string("'") + MEDLEY_BINARY + "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> events;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    return events;
}

TEST(SimCommand, Level12PrintsItsTrack) {
    const Result r = Medley("sim --level 12 --seed 7");
    ASSERT_EQ(r.code, 0) << r.out;
    const auto events = Lines(r.out);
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
    EXPECT_EQ(std::set<std::string>(buttons.begin(), buttons.end()).size(), 4u);
    for (const auto& a : areas) EXPECT_NE(std::find(buttons.begin(), buttons.end(), a), buttons.end()) << a;
    EXPECT_EQ((*track)["racers"], 3);
    EXPECT_EQ((*track)["thirdLane"], true);
    EXPECT_EQ((*track)["buttonSize"], 135);
    EXPECT_EQ((*track)["finishX"], -0.65);
    for (const auto& e : events) {
        EXPECT_TRUE(e.contains("f") && e.contains("t")) << e;
    }
    EXPECT_EQ(Medley("sim --level 12 --seed 7").out, r.out) << "a seed replays the same run";
}

TEST(SimCommand, BadArgumentsGiveOneLineAndExitCode2) {
    for (const char* args : {"sim", "sim --level", "sim --level zero", "sim --level 0", "sim --level 3 --frobnicate",
                             "sim --level 3 --set LevelSaveID", "store", "store fetch x", "store get", "launch"}) {
        SCOPED_TRACE(args);
        const Result r = Medley(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    }
}

TEST(StoreCommand, RoundTripsValuesThroughAFile) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "medley-store-cli";
    std::filesystem::remove_all(dir);
    const std::string store = " --store '" + (dir / "progress.db").string() + "'";
    EXPECT_EQ(Medley("store set CoinSaveID 85" + store).code, 0);
    EXPECT_EQ(Medley("store set name blue" + store).code, 0);
    EXPECT_EQ(Medley("store get CoinSaveID" + store).out, "85\n");
    EXPECT_EQ(Medley("store dump" + store).out, "{\"CoinSaveID\":85,\"name\":\"blue\"}\n");
    const Result missing = Medley("store get nothing" + store);
    EXPECT_EQ(missing.code, 1);

    const Result sim = Medley("sim --level 4 --seed 1" + store);
    ASSERT_EQ(sim.code, 0) << sim.out;
    EXPECT_NE(sim.out.find("\"level\":4"), std::string::npos);
    EXPECT_EQ(Medley("store get LevelSaveID" + store).out, "4\n");
    std::filesystem::remove_all(dir);
}

}  // namespace
