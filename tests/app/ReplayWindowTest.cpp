/*
 * Plays replay codes through the game's own frame loop, in this process, and checks them against
 * the simulator, which runs as a separate one. The order of setup matters: the store is wired and
 * the seed given before HeadlessRunner is built, because building it loads the first scene, and
 * PlayReplay comes last, once the frame exists. One test goes the other way, recording a race in
 * the frame loop and playing its code in the simulator. The last one starts the window program
 * itself with an offscreen video driver. Race events, time scale and screen size are global, so
 * the fixture resets them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "../TempFolder.h"
#include "MedleyProcess.h"
#include "app/drive/Autoplay.h"
#include "app/frame/AppSetup.h"
#include "app/frame/FrameClock.h"
#include "app/frame/FrameInput.h"
#include "app/frame/GameFrame.h"
#include "app/frame/ReplaySession.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/RaceEvents.h"
#include "game/services/RaceRecorder.h"

namespace medley {
namespace {

namespace fs = std::filesystem;
// The replay tests run their frames at this size, and their taps are aimed in it. The autoplay
// test uses Screen::kReferenceSize instead.
constexpr glm::ivec2 kWindow{360, 640};

class ReplayWindow : public ::testing::Test {
protected:
    // The listeners set in the tests capture local variables by reference, so an empty one has to
    // replace them before another test raises events. A changed time scale or screen size would
    // likewise carry over into the next test.
    void TearDown() override {
        RaceEvents::Listen({});
        Time::timeScale = 1.0f;
        Screen::Reset();
        fs::remove_all(dir_);
    }
    // A race of the simulator's: its code, and its result event as the simulator wrote it.
    std::pair<std::string, nlohmann::json> Race(const std::string& args) {
        const fs::path events = dir_ / "race.jsonl";
        const Result made = Medley("sim " + args + " --until panel --events '" + events.string() + "' --replay-out",
                                   "2>/dev/null");
        // EXPECT is used because GoogleTest's ASSERT macros return without a value and so cannot
        // stand in a function that returns one. After a failure the helper still goes on and
        // returns what it has.
        EXPECT_EQ(made.code, 0);
        // This stays null when no result event is found, which callers can test for. The event is
        // read from a second run that plays the code back, not from race.jsonl, and the first one
        // found is kept.
        nlohmann::json result;
        for (const auto& e : Lines(Medley("sim --replay " + made.out.substr(0, made.out.find('\n')), "2>/dev/null").out))
            if (e["ev"] == "result" && result.is_null()) result = e;
        return {made.out.substr(0, made.out.find('\n')), result};
    }
    fs::path dir_ = MakeTempFolder("medley-replay-window");
};

// The test has three stages: the race plays to its end with a stray key thrown in, a tap beside
// the offer changes nothing, and a tap on the offer hands the level to the player.
TEST_F(ReplayWindow, PlaysTheRaceWithThePlayersInputOffAndATapOffersTheLevel) {
    const auto [code, simResult] = Race("--level 2 --seed 5 --autoplay --mistakes 0.3");
    ASSERT_FALSE(simResult.is_null());
    auto opened = ReplaySession::Open(code);
    ASSERT_TRUE(opened.session) << opened.problem;
    ReplaySession& session = *opened.session;

    AppSetup setup;
    ASSERT_FALSE(setup.LoadSettings());
    // The store comes from the session, so the race starts from what the code holds and not from
    // saved progress.
    setup.Wire(session.MakeStore(), nullptr, setup.DefaultAds(1));
    setup.SeedNextLoad(session.seed());
    nlohmann::json result;
    // The listener is in place before the runner loads the scene, so events raised during the load
    // reach the session as well. As in Race, the first result is the one kept.
    RaceEvents::Listen([&](const std::string& ev, const RaceEvents::Fields& fields) {
        session.OnRaceEvent(ev);
        if (ev == "result" && result.is_null())
            result = {{"outcome", fields.value("outcome", "")}, {"multiplier", fields.value("multiplier", 0LL)}};
    });
    HeadlessRunner runner(setup.Builder(true, true));
    Scene& scene = runner.scene();
    FrameClock clock;
    FrameInput input(clock);
    GameFrame frame(scene, nullptr, clock, &setup.ads());
    frame.PlayReplay(session, input, setup.store());
    ASSERT_TRUE(frame.replaying());
    ASSERT_TRUE(scene.Find("ReplayOverlay", true)->activeInHierarchy()) << "the Replay mark shows";

    // The limit of 7200 frames keeps a replay that never finishes from hanging the test; the
    // assertion after the loop tells the two endings apart.
    for (int f = 0; f < 60 * 120 && !session.over(); ++f) {
        // The player's keys go nowhere while the replay plays: the race is the code's alone.
        if (f == 300) input.KeyDown(Key::Num2, false);
        // The key goes down before frame 300 and up before frame 301, so it is held for exactly
        // one frame.
        if (f == 301) input.KeyUp(Key::Num2);
        frame.Run(input, FrameClock::FrameSeconds(), kWindow);
    }
    ASSERT_TRUE(session.over());
    // Both results come from the same code, one played by the frame loop and one by the simulator,
    // so a difference means that the two step the race differently.
    EXPECT_EQ(result["outcome"], simResult["outcome"]);
    EXPECT_EQ(result["multiplier"], simResult["multiplier"]);
    GameObject* offer = scene.Find("replay-race", true);
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->activeInHierarchy()) << "the key offered the level rather than press a button";

    const glm::vec2 away{10.0f, 10.0f};
    // The point lies near a corner, outside the offer's rectangle, so this frame shows that the
    // offer reacts to its own area and not to a tap anywhere.
    input.Pointer(true, false, away);
    frame.Run(input, FrameClock::FrameSeconds(), kWindow);
    ASSERT_TRUE(offer->activeInHierarchy()) << "a tap away from the offer leaves it up";
    const UiRect r = RectTransform::Of(*offer).ScreenRect();
    // The tap is aimed at the middle of the button: its lower corner plus half its size.
    input.Pointer(true, false, r.min + r.size * 0.5f);
    // The count is taken before the frame runs, because the tap is handled and the scene loaded
    // again within that one call.
    const int loads = scene.loadCount();
    frame.Run(input, FrameClock::FrameSeconds(), kWindow);
    EXPECT_FALSE(frame.replaying());
    EXPECT_GT(scene.loadCount(), loads) << "the level loads again, for the player";
    // Level 2 is the level the code was made with, so the player is offered the race just watched.
    EXPECT_EQ(GameManager::instance->currentLevelNumber, 2);
    EXPECT_FALSE(scene.Find("ReplayOverlay", true)->activeInHierarchy());
}

// The steps of a race that a replay must repeat: presses, the multiplier's changes, the result.
std::vector<std::string> Steps(const std::vector<std::pair<std::string, std::string>>& events) {
    // A step is the event's name, a space and its field text. Two lists can be equal only if both
    // texts were built with the same keys, order and spacing, so the two loops that build them
    // below must change together.
    std::vector<std::string> steps;
    for (const auto& [ev, fields] : events)
        if (ev == "press" || ev == "good" || ev == "bad" || ev == "result" || ev == "panel") steps.push_back(ev + " " + fields);
    return steps;
}

// The first race is played just to get past it. The second is recorded, to show that a code does
// not depend on being made straight after start-up or at a steady frame rate.
TEST_F(ReplayWindow, ALaterRaceInTheWindowAtUnevenFrameTimesPlaysBackInTheSimulator) {
    AppSetup setup;
    ASSERT_FALSE(setup.LoadSettings());
    auto store = std::make_unique<MemoryStore>();
    store->SetInt("LevelSaveID", 4);
    // The built-in player closes no ads: they close themselves, as on the page's autoplay runs.
    AppSetup::Ads ads = setup.DefaultAds(1);
    ads.autoClose = true;
    setup.Wire(std::move(store), nullptr, ads);
    Autoplay bot(9, 0.3, 0.25);
    // Counts the loads after the first one: 0 during the opening race, 1 during the race that is
    // recorded.
    int loads = 0;
    std::vector<std::pair<std::string, std::string>> secondRace;
    std::optional<std::string> code;
    RaceEvents::Listen([&](const std::string& ev, const RaceEvents::Fields& fields) {
        bot.OnRaceEvent(ev, fields);
        // The built-in player has to hear each event, so it is told before this check. Events
        // outside the second race, or after its code is made, are not recorded.
        if (loads != 1 || code) return;
        std::string text;
        for (const char* key : {"state", "multiplier", "outcome", "name"})
            if (const auto* v = fields.find(key)) text += std::string(key) + "=" + (v->text() ? std::string(*v->text()) : "") +
                                                         (v->text() ? "" : std::to_string(fields.value(key, 0LL))) + " ";
        secondRace.emplace_back(ev, text);
        // The code is taken at the panel, when the race is complete. Setting it stops the
        // recording and also ends the frame loop below; a recorder that cannot give one reports
        // its reason as a failure.
        if (ev == "panel" && RaceRecorder::instance) {
            if (const auto made = RaceRecorder::instance->Code()) code = made->Encode();
            else ADD_FAILURE() << RaceRecorder::instance->WhyNoCode();
        }
    });
    // Seeds as a window draws them, fixed so that the test is the same each time.
    setup.SeedNextLoad(1234);
    HeadlessRunner runner(setup.Builder(true, true));
    // The first seed was used up when the runner loaded its scene, so this one is for the second
    // race.
    setup.SeedNextLoad(9876);
    Scene& scene = runner.scene();
    FrameClock clock;
    FrameInput input(clock);
    GameFrame frame(scene, nullptr, clock, &setup.ads());
    // The hook lets the built-in player look at the scene and act before the step that will take
    // in its taps.
    frame.SetHooks({.pausedPress = {}, .beforeStep = [&](Scene& s) { bot.BeforeFrame(s); }, .pauseShown = {}, .replayEnded = {}});
    // A display that is not quite even: now short, now long, now a dropped frame.
    const double uneven[] = {0.0166, 0.0171, 0.0162, 0.0333, 0.0169, 0.0150, 0.0501, 0.0167};
    int sent = 0;
    for (int f = 0; f < 60 * 200 && !code; ++f) {
        // A state event in the record means that the second race is under way, so the keys below
        // are not spent before it starts.
        const bool racing = std::any_of(secondRace.begin(), secondRace.end(), [](const auto& e) { return e.first == "state"; });
        if (loads == 1 && racing && f % 150 == 0 && sent < 3) {
            // A player's key between frames: the run button.
            input.KeyDown(Key::Num1, false);
            // The key is released with no frame in between, so the press is lost if input is only
            // looked at as held or not held when a frame runs. At most three such presses are
            // sent, on frames divisible by 150.
            input.KeyUp(Key::Num1);
            ++sent;
        }
        // At the size the scene was laid out for: the built-in player aims its taps before a frame.
        frame.Run(input, uneven[f % 8], glm::ivec2(Screen::kReferenceSize));
        // After the second load the count is 2 while loads is still 0, so loads becomes 1 and the
        // built-in player is told once. Events raised within the loading frame itself still see
        // the old value.
        if (scene.loadCount() != loads + 1) {
            loads = scene.loadCount() - 1;
            bot.OnSceneLoaded();
        }
    }
    ASSERT_TRUE(code) << "the second race reached its panel with a code; loads " << loads << ", events " << secondRace.size()
                      << ", frames " << Time::frameCount();
    const auto decoded = ReplayCode::Decode(*code);
    ASSERT_TRUE(decoded.code);
    // Without this check the comparison could pass with the keyboard presses missing from the
    // code.
    EXPECT_TRUE(std::any_of(decoded.code->presses.begin(), decoded.code->presses.end(),
                            [](const ReplayCode::Press& p) { return p.key; }))
        << "the keys' presses are in it, sent between frames";

    const Result replay = Medley("sim --replay " + *code, "2>/dev/null");
    ASSERT_EQ(replay.code, 0);
    std::vector<std::pair<std::string, std::string>> replayed;
    // Builds the same text from the simulator's JSON as the listener built from live fields:
    // strings without quotes, numbers as digits, so a multiplier of 3 gives "multiplier=3 " on
    // both sides. It stops after the first panel, where the recording ended too.
    for (const auto& e : Lines(replay.out)) {
        std::string text;
        for (const char* key : {"state", "multiplier", "outcome", "name"})
            if (e.contains(key)) text += std::string(key) + "=" + (e[key].is_string() ? e[key].get<std::string>() : e[key].dump()) + " ";
        replayed.emplace_back(e["ev"].get<std::string>(), text);
        if (e["ev"] == "panel") break;
    }
    EXPECT_EQ(Steps(replayed), Steps(secondRace));
}

TEST_F(ReplayWindow, ThePauseScreensMenuEndsAReplay) {
    const auto [code, simResult] = Race("--level 3 --seed 2 --autoplay");
    auto opened = ReplaySession::Open(code);
    ASSERT_TRUE(opened.session);
    AppSetup setup;
    ASSERT_FALSE(setup.LoadSettings());
    setup.Wire(opened.session->MakeStore(), nullptr, setup.DefaultAds(1));
    setup.SeedNextLoad(opened.session->seed());
    HeadlessRunner runner(setup.Builder(true, true));
    Scene& scene = runner.scene();
    FrameClock clock;
    FrameInput input(clock);
    GameFrame frame(scene, nullptr, clock, &setup.ads());
    frame.PlayReplay(*opened.session, input, setup.store());
    // These frames carry the replay well into play, so that it is interrupted and not merely never
    // begun.
    for (int f = 0; f < 200; ++f) frame.Run(input, FrameClock::FrameSeconds(), kWindow);
    // Losing the focus is what brings up the pause screen. One frame has to run before the menu's
    // rectangle is read and tapped.
    input.FocusLost();
    frame.Run(input, FrameClock::FrameSeconds(), kWindow);
    const UiRect menu = RectTransform::Of(*scene.Find("pause-menu", true)).ScreenRect();
    input.Pointer(true, false, menu.min + menu.size * 0.5f);
    frame.Run(input, FrameClock::FrameSeconds(), kWindow);
    EXPECT_FALSE(frame.replaying()) << "the level's menu is the player's";
    EXPECT_FALSE(scene.Find("ReplayOverlay", true)->activeInHierarchy());
}

TEST_F(ReplayWindow, TheWindowSaysOnceThatABadCodeCannotBePlayedAndOpensTheGame) {
    const fs::path store = dir_ / "s.db";
    const Result bad = Medley("--replay AAAAAAAA --store '" + store.string() + "'", "2>&1",
                              "SDL_VIDEODRIVER=offscreen MEDLEY_EXIT_AFTER_FRAMES=3");
    // The simulator exits with 2 on a bad code, but the window reports it and carries on, so its
    // exit code is 0 after the three frames.
    EXPECT_EQ(bad.code, 0) << bad.out;
    EXPECT_NE(bad.out.find("medley: This replay cannot be played: it is damaged"), std::string::npos) << bad.out;
    // The first and last places being equal means that the text occurs once. They would also be
    // equal if it were absent, which the check above rules out.
    EXPECT_EQ(bad.out.find("cannot be played"), bad.out.rfind("cannot be played"));

    // A good one opens no store of the player's at all.
    const auto [code, simResult] = Race("--level 3 --seed 2 --autoplay");
    const fs::path events = dir_ / "window.jsonl", untouched = dir_ / "untouched.db";
    // Here a store given with a replay is accepted, unlike in the simulator, but its file must not
    // be created.
    const Result good = Medley("--replay " + code + " --store '" + untouched.string() + "' --events '" + events.string() + "'",
                               "2>&1", "SDL_VIDEODRIVER=offscreen MEDLEY_EXIT_AFTER_FRAMES=20");
    EXPECT_EQ(good.code, 0) << good.out;
    EXPECT_FALSE(fs::exists(untouched));
    // An empty or missing event file leaves this false, so the test fails unless the window really
    // logged the replay state within its twenty frames.
    bool replaying = false;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) replaying |= line.find("\"state\":\"replay\"") != std::string::npos;
    EXPECT_TRUE(replaying);
}

}  // namespace
}  // namespace medley
