// A whole level-46 race, headless, in three ways: played by the simulator's autoplayer (which
// listens to the race events), replayed from that run's presses with nothing listening, and played
// with the simulator's event log attached as `medley sim` has it. Reports simulated seconds per
// wall second and heap allocations per frame while the racers run (its own binary, because it
// counts every allocation of the process). Debug-log lines go to a quiet sink; as in `medley sim`,
// the scene is never drawn.
//
//   build/release/bench/medley_race_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "app/drive/Autoplay.h"
#include "app/drive/EventLog.h"
#include "app/drive/RunDriver.h"
#include "app/drive/SimScript.h"
#include "bench/alloc/CountingNew.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Vibration.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Storage.h"
#include "game/content/GameScene.h"
#include "game/core/LevelManager.h"
#include "game/core/RaceEvents.h"

namespace {

using namespace medley;

constexpr int kLevel = 46;
constexpr std::uint32_t kSeed = 7;
constexpr long long kMaxFrames = 60 * 300;

// Swallows what it is given, as a terminal nobody reads would.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// A phone's motor: nothing to record.
class SilentVibration : public Vibration {
protected:
    void Pulse(int) override {}
};

struct Quiet {
    int sink = Log::AddSink([](const std::string&) {});
    ~Quiet() { Log::RemoveSink(sink); }
};

// One race from a fresh store; `listen` is set up before the scene is built.
struct Race {
    MemoryStore store;
    Race() {
        store.SetInt("LevelSaveID", kLevel);
        Storage::Use(&store);
        Platform::Reset();
        Random::Seed(kSeed);
    }
    ~Race() {
        RaceEvents::Listen({});
        Storage::Use(nullptr);
    }
};

struct Figures {
    double simulated = 0.0;
    long long steadyFrames = 0, steadyAllocations = 0;

    // Runs frames until `done`, counting allocations in the frames of the race's steady middle.
    template <class Before, class Done>
    void Run(HeadlessRunner& runner, Before before, Done done) {
        const long long startFrame = Time::frameCount();
        for (long long f = 0; !done() && f < kMaxFrames; ++f) {
            before(f);
            const bool steady = LevelManager::instance && LevelManager::instance->isPlaying && Time::time() > 10.0 &&
                                Time::time() < 40.0;
            const long long at = HeapAllocations();
            runner.Step();
            if (steady) {
                ++steadyFrames;
                steadyAllocations += HeapAllocations() - at;
            }
        }
        simulated += static_cast<double>(Time::frameCount() - startFrame) * HeadlessRunner::kFrameSeconds;
    }

    void Report(benchmark::State& state) const {
        state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
        state.counters["allocs_per_frame"] =
            steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : -1.0;
    }
};

void BuildScene(Scene& s) { GameScene::Build(s, {}); }

void BM_Level46Race(benchmark::State& state) {
    const Quiet quiet;
    Figures figures;
    for (auto _ : state) {
        const Race race;
        Autoplay bot(kSeed, 0.25, 0.0);
        bool decided = false;
        RaceEvents::Listen([&](const std::string& ev, const RaceEvents::Fields& f) {
            bot.OnRaceEvent(ev, f);
            decided |= ev == "result";
        });
        HeadlessRunner runner(BuildScene);
        runner.scene().SetDrawn(false);
        figures.Run(runner, [&](long long) { bot.BeforeFrame(runner.scene()); }, [&] { return decided; });
    }
    figures.Report(state);
}
BENCHMARK(BM_Level46Race)->Unit(benchmark::kMillisecond)->UseRealTime();

// The autoplayer's presses as a script, and the frames its race took to a result.
struct Recording {
    SimScript script;
    long long frames = 0;
};

Recording Record() {
    const Race race;
    Autoplay bot(kSeed, 0.25, 0.0);
    std::ostringstream lines;
    bool decided = false;
    RaceEvents::Listen([&](const std::string& ev, const RaceEvents::Fields& f) {
        bot.OnRaceEvent(ev, f);
        decided |= ev == "result";
        // Acted on before the frame that reports it; half a frame early so rounding cannot miss it.
        const double at = (static_cast<double>(Time::frameCount() - 1) - 0.5) * HeadlessRunner::kFrameSeconds;
        // The start's tap, in the first frame, presses the first button itself once the race begins.
        if (ev == "press" && f.value("index", -1) == 0 && lines.tellp() == 0) lines << "0 tap start\n";
        else if (ev == "press") lines << at << " press " << f.value("state", "") << "\n";
    });
    HeadlessRunner runner(BuildScene);
    long long frames = 0;
    for (; !decided && frames < kMaxFrames; ++frames) {
        bot.BeforeFrame(runner.scene());
        runner.Step();
    }
    return {SimScript::Parse(lines.str(), "recorded presses"), frames};
}

void BM_Level46RaceNothingListening(benchmark::State& state) {
    const Quiet quiet;
    const Recording recording = Record();
    Figures figures;
    SilentVibration motor;
    for (auto _ : state) {
        const Race race;
        Platform::UseVibration(&motor);
        HeadlessRunner runner(BuildScene);
        runner.scene().SetDrawn(false);
        RunDriver driver(runner, &recording.script, nullptr, nullptr);
        long long frames = 0;
        // The driver steps the scene itself; counted as one step a frame.
        const long long startFrame = Time::frameCount();
        for (; frames < recording.frames; ++frames) {
            const bool steady = LevelManager::instance && LevelManager::instance->isPlaying && Time::time() > 10.0 &&
                                Time::time() < 40.0;
            const long long at = HeapAllocations();
            driver.Step(frames);
            if (steady) {
                ++figures.steadyFrames;
                figures.steadyAllocations += HeapAllocations() - at;
            }
        }
        figures.simulated += static_cast<double>(Time::frameCount() - startFrame) * HeadlessRunner::kFrameSeconds;
        if (LevelManager::instance && LevelManager::instance->isPlaying) state.SkipWithError("the replay did not finish");
    }
    figures.Report(state);
}
BENCHMARK(BM_Level46RaceNothingListening)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Level46RaceWithEventLog(benchmark::State& state) {
    NullBuffer nothing;
    std::ostream out(&nothing);
    EventLog log(out);
    Figures figures;
    for (auto _ : state) {
        Race race;
        Autoplay bot(kSeed, 0.25, 0.0);
        bool decided = false;
        const int sink = Log::AddSink([&](const std::string& text) { log.Emit("log", {{"text", std::string_view(text)}}); });
        race.store.SetWriteObserver([&](const std::string& key, const KeyValueStore::Value&, bool) {
            log.Emit("store", {{"key", std::string_view(key)}});
        });
        RaceEvents::Listen([&](const std::string& ev, const RaceEvents::Fields& f) {
            log.Emit(ev, f);
            bot.OnRaceEvent(ev, f);
            decided |= ev == "result";
        });
        HeadlessRunner runner(BuildScene);
        runner.scene().SetDrawn(false);
        figures.Run(runner, [&](long long) { bot.BeforeFrame(runner.scene()); }, [&] { return decided; });
        Log::RemoveSink(sink);
    }
    figures.Report(state);
}
BENCHMARK(BM_Level46RaceWithEventLog)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
