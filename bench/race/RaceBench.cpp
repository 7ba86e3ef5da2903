// A whole level-46 race played by the simulator's autoplayer, headless. Reports simulated seconds
// per wall second and heap allocations per frame while the racers run (its own binary, because it
// counts every allocation of the process).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/sim/Autoplay.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Storage.h"
#include "game/content/GameScene.h"
#include "game/core/LevelManager.h"
#include "game/core/RaceEvents.h"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace medley;

void BM_Level46Race(benchmark::State& state) {
    double simulated = 0.0;
    long long steadyFrames = 0, steadyAllocations = 0;
    for (auto _ : state) {
        MemoryStore store;
        store.SetInt("LevelSaveID", 46);
        Storage::Use(&store);
        Platform::Reset();
        Random::Seed(7);
        Autoplay bot(7, 0.25, 0.0);
        bool decided = false;
        RaceEvents::Listen([&](const std::string& ev, const RaceEvents::Fields& f) {
            bot.OnRaceEvent(ev, f);
            decided |= ev == "result";
        });
        HeadlessRunner runner([](Scene& s) { GameScene::Build(s, {}); });
        const long long startFrame = Time::frameCount();
        while (!decided && Time::frameCount() - startFrame < 60 * 300) {
            bot.BeforeFrame(runner.scene());
            const bool steady = LevelManager::instance && LevelManager::instance->isPlaying &&
                                Time::time() > 10.0 && Time::time() < 40.0;
            const long long before = allocations.load();
            runner.Step();
            if (steady) {
                ++steadyFrames;
                steadyAllocations += allocations.load() - before;
            }
        }
        simulated += static_cast<double>(Time::frameCount() - startFrame) * HeadlessRunner::kFrameSeconds;
        RaceEvents::Listen({});
        Storage::Use(nullptr);
    }
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : -1.0;
}
BENCHMARK(BM_Level46Race)->Unit(benchmark::kMillisecond);

}  // namespace
