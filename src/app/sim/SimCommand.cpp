#include "app/sim/SimCommand.h"

#include <climits>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/cli/Args.h"
#include "app/sim/EventLog.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/Storage.h"
#include "engine/ui/RectTransform.h"
#include "game/content/GameScene.h"
#include "game/content/SceneSettings.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/ui/StattePressButton.h"

namespace medley {

namespace {
nlohmann::ordered_json StoreValue(const KeyValueStore::Value& v) {
    if (const int* i = std::get_if<int>(&v)) return *i;
    return std::get<std::string>(v);
}

EventLog::Event TrackEvent(const LevelManager& level) {
    EventLog::Event areas = EventLog::Event::array();
    // Children of the road holder in placement order: the start, the areas, the finish.
    const auto& placed = level.SpwnedRoadHolder->transform().children();
    for (size_t i = 1; i + 1 < placed.size(); ++i)
        if (auto* area = placed[i]->gameObject().GetComponent<GroundArea>()) areas.push_back(ToString(area->playerState));
    EventLog::Event buttons = EventLog::Event::array();
    for (const auto& b : level.buttons) buttons.push_back(ToString(b->playerState));
    // Buttons are made at their template size unless the level has four states.
    const bool resized = !level.buttons.empty() &&
                         RectTransform::Of(level.buttons.front()->gameObject()).sizeDelta() == glm::vec2(135.0f);
    return {
        {"level", GameManager::instance->currentLevelNumber},
        {"areas", areas},
        {"buttons", buttons},
        {"racers", level.is3Players ? 3 : 2},
        {"thirdLane", level.is3Players},
        {"buttonSize", resized ? EventLog::Event(135) : EventLog::Event(nullptr)},
        {"finishX", EventLog::Fixed(level.endLinePoint->transform().localPosition().x)},
        {"unlock",
         {{"wait", level.unlockSkillWait},
          {"state", ToString(level.skillToUnlock)},
          {"progress", EventLog::Fixed(level.unlockSkillLerpValue)}}},
    };
}
}  // namespace

const char* SimCommand::Help() {
    return "usage: medley sim --level N [--seed S] [--store PATH] [--events FILE] [--set KEY=VALUE]...\n"
           "                  [--frames N] [--settings FILE]\n"
           "Runs the game scene headless at exactly 1/60 s a frame and writes one JSON event a line.\n"
           "  --level N       level to build (stored as LevelSaveID before the first load; later loads go on from there)\n"
           "  --seed S        seed of the shared random generator (default: from the clock, shown in the start event)\n"
           "  --store PATH    use this store file (default: a fresh in-memory store)\n"
           "  --events FILE   write events there ('-' or absent: standard output)\n"
           "  --set KEY=VALUE preset an int in the store before the scene loads (repeatable)\n"
           "  --frames N      frames to run (default 1)\n"
           "  --settings FILE scene settings overrides (default: assets/settings.json of the game)\n"
           "Events (each with \"ev\", \"f\" frame number and \"t\" scaled seconds, three decimals):\n"
           "  start  {seed, level}                        first\n"
           "  track  {level, areas, buttons, racers, thirdLane, buttonSize, finishX, unlock{wait,state,progress}}\n"
           "         areas: states of the areas between start and finish; buttons: states of the state buttons\n"
           "  store  {key, value}                         every store write during the run\n"
           "  log    {text}                               every debug-log line\n"
           "  end    {frames, level, coins}               last\n"
           "Bad arguments: one line on standard error and exit code 2; a bad settings file: exit code 1.\n";
}

int SimCommand::Run(const std::vector<std::string>& words) {
    const Args args(words, {"--level", "--seed", "--store", "--events", "--set", "--frames", "--settings"}, {"--help"});
    if (args.Has("--help")) {
        std::fputs(Help(), stdout);
        return 0;
    }
    if (!args.positionals().empty()) throw UsageError("sim takes no argument '" + args.positionals()[0] + "'");
    if (!args.Has("--level")) throw UsageError("sim needs --level N");
    const int level = static_cast<int>(args.Int("--level", 1, 1, INT_MAX - 1));
    const long long frames = args.Int("--frames", 1, 0, 10'000'000);
    std::vector<std::pair<std::string, int>> presets;
    for (const std::string& kv : args.Values("--set")) {
        const auto eq = kv.find('=');
        if (eq == std::string::npos || eq == 0) throw UsageError("--set needs KEY=VALUE, not '" + kv + "'");
        presets.emplace_back(kv.substr(0, eq),
                             static_cast<int>(Args::ParseInt(kv.substr(eq + 1), "--set " + kv.substr(0, eq), INT_MIN, INT_MAX)));
    }

    SceneSettings settings;
    const std::string settingsPath = args.Value("--settings").value_or(std::string(MEDLEY_ASSETS_DIR) + "/settings.json");
    if (auto problem = settings.LoadOverrides(settingsPath)) {
        std::cerr << "medley sim: " << *problem << "\n";
        return 1;
    }

    std::ofstream file;
    const std::string eventsPath = args.Value("--events").value_or("-");
    if (eventsPath != "-") {
        file.open(eventsPath, std::ios::trunc);
        if (!file) throw UsageError("cannot write events to '" + eventsPath + "'");
    }
    EventLog log(eventsPath == "-" ? std::cout : file);

    std::unique_ptr<KeyValueStore> store;
    if (auto path = args.Value("--store")) store = std::make_unique<SqliteStore>(*path);
    else store = std::make_unique<MemoryStore>();
    for (const auto& [key, value] : presets) store->SetInt(key, value);
    store->SetInt("LevelSaveID", level);
    Storage::Use(store.get());

    const std::uint32_t seed = args.Has("--seed")
                                   ? static_cast<std::uint32_t>(args.Int("--seed", 0, 0, UINT32_MAX))
                                   : Random::SeedFromClock();
    Random::Seed(seed);
    log.Emit("start", {{"seed", seed}, {"level", level}});

    store->SetWriteObserver([&](const std::string& key, const KeyValueStore::Value& v) {
        log.Emit("store", {{"key", key}, {"value", StoreValue(v)}});
    });
    const int sink = Log::AddSink([&](const std::string& text) { log.Emit("log", {{"text", text}}); });

    {
        HeadlessRunner runner([&](Scene& s) { GameScene::Build(s, settings); });
        for (long long f = 0; f < frames; ++f) {
            runner.Step();
            if (f == 0 && LevelManager::instance) log.Emit("track", TrackEvent(*LevelManager::instance));
        }
        const GameManager* game = GameManager::instance.get();
        log.Emit("end", {{"frames", Time::frameCount()},
                         {"level", game ? game->currentLevelNumber : level},
                         {"coins", game ? game->currentCoinAmount : 0}});
    }
    Log::RemoveSink(sink);
    store->SetWriteObserver({});
    Storage::Use(nullptr);
    return 0;
}

}  // namespace medley
