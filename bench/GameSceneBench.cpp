#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Storage.h"
#include "game/content/GameScene.h"

namespace {

using namespace medley;

// Scene load to the end of the first frame (the frame that places the track), level 46.
void BM_BuildLevel46Scene(benchmark::State& state) {
    MemoryStore store;
    store.SetInt("LevelSaveID", 46);
    Storage::Use(&store);
    Random::Seed(1);
    for (auto _ : state) {
        auto runner = std::make_unique<HeadlessRunner>([](Scene& s) { GameScene::Build(s, {}); });
        runner->Step();
        state.PauseTiming();  // tearing the scene down is not part of a load
        runner.reset();
        state.ResumeTiming();
    }
    Storage::Use(nullptr);
}

// A reload of the level-46 scene, from the frame that asks for it to the end of the next one.
void BM_ReloadLevel46Scene(benchmark::State& state) {
    MemoryStore store;
    store.SetInt("LevelSaveID", 46);
    Storage::Use(&store);
    Random::Seed(1);
    HeadlessRunner runner([](Scene& s) { GameScene::Build(s, {}); });
    runner.Step();
    for (auto _ : state) {
        runner.scene().LoadScene(0);
        runner.Step();
    }
    Storage::Use(nullptr);
}

BENCHMARK(BM_BuildLevel46Scene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReloadLevel46Scene)->Unit(benchmark::kMicrosecond);

}  // namespace
