// Its own program: it replaces the global operator new to count every allocation of the process.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/sim/RunDriver.h"
#include "app/sim/SimScript.h"
#include "engine/core/BlockPool.h"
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

namespace medley {
namespace {

class SilentVibration : public Vibration {
protected:
    void Pulse(int) override {}
};

// A level-46 race with presses, jumps of every kind, tweens and sequences, and nothing listening:
// once it runs, its frames take no memory from the heap.
TEST(SteadyRace, FramesWithNothingListeningAllocateNothing) {
    if (!BlockPool::kRecycles) GTEST_SKIP() << "memory is not recycled under the address checker";
    const int quiet = Log::AddSink([](const std::string&) {});
    MemoryStore store;
    store.SetInt("LevelSaveID", 46);
    Storage::Use(&store);
    Platform::Reset();
    SilentVibration motor;
    Platform::UseVibration(&motor);
    Random::Seed(7);
    // The autoplayer's presses of this race (seed 7, 250 ms reaction), a state a few areas apart.
    const SimScript script = SimScript::Parse(
        "0 tap start\n3.19 press skateBoard\n8.2 press jumpingObstacle\n15.8 press runningNormal\n"
        "21.37 press gymnastics\n28.09 press skateBoard\n33.17 press jumpingObstacle\n",
        "presses");
    HeadlessRunner runner([](Scene& s) { GameScene::Build(s, {}); });
    runner.scene().SetDrawn(false);
    RunDriver driver(runner, &script, nullptr, nullptr);
    long long steadyFrames = 0, steadyAllocations = 0;
    for (long long f = 0; f < 60 * 38; ++f) {
        const bool steady = LevelManager::instance && LevelManager::instance->isPlaying && Time::time() > 10.0;
        const long long before = allocations.load();
        driver.Step(f);
        if (steady) {
            ++steadyFrames;
            steadyAllocations += allocations.load() - before;
        }
    }
    EXPECT_GT(steadyFrames, 60 * 25) << "the race ran on";
    EXPECT_EQ(steadyAllocations, 0);
    Storage::Use(nullptr);
    Log::RemoveSink(quiet);
}

}  // namespace
}  // namespace medley
