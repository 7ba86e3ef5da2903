// Its own program: it links the counting operator new, which counts every allocation of the process.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/drive/Autoplay.h"
#include "app/drive/RunDriver.h"
#include "app/drive/SimScript.h"
#include "bench/alloc/CountingNew.h"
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
#include "game/core/RaceEvents.h"

namespace medley {
namespace {

class SilentVibration : public Vibration {
protected:
    void Pulse(int) override {}
};

struct Race {
    MemoryStore store;
    SilentVibration motor;
    Race() {
        store.SetInt("LevelSaveID", 46);
        Storage::Use(&store);
        Platform::Reset();
        Platform::UseVibration(&motor);
        Random::Seed(7);
    }
    ~Race() {
        RaceEvents::Listen({});
        Storage::Use(nullptr);
    }
};

void Build(Scene& s) { GameScene::Build(s, {}); }

// The autoplayer's presses in its race, as a script: the same race again needs no listener.
SimScript RecordPresses() {
    const Race race;
    Autoplay bot(7, 0.25, 0.0);
    std::ostringstream lines;
    bool decided = false;
    RaceEvents::Listen([&](const std::string& ev, const RaceEvents::Fields& f) {
        bot.OnRaceEvent(ev, f);
        decided |= ev == "result";
        // The start's tap, in the first frame, presses the first button itself once the race begins.
        if (ev == "press" && lines.tellp() == 0) lines << "0 tap start\n";
        else if (ev == "press")
            lines << (static_cast<double>(Time::frameCount()) - 1.5) / 60.0 << " press " << f.value("state", "") << "\n";
    });
    HeadlessRunner runner(Build);
    for (int f = 0; !decided && f < 60 * 300; ++f) {
        bot.BeforeFrame(runner.scene());
        runner.Step();
    }
    return SimScript::Parse(lines.str(), "recorded presses");
}

// A level-46 race with presses, jumps of every kind, tweens and sequences, and nothing listening:
// once it runs, its frames take no memory from the heap.
TEST(SteadyRace, FramesWithNothingListeningAllocateNothing) {
    if (!BlockPool::kRecycles) GTEST_SKIP() << "memory is not recycled under the address checker";
    const int quiet = Log::AddSink([](const std::string&) {});
    const SimScript script = RecordPresses();
    const Race race;
    HeadlessRunner runner(Build);
    runner.scene().SetDrawn(false);
    RunDriver driver(runner, &script, nullptr, nullptr);
    long long steadyFrames = 0, steadyAllocations = 0, presses = 0;
    for (long long f = 0; f < 60 * 40; ++f) {
        const bool steady = LevelManager::instance && LevelManager::instance->isPlaying && Time::time() > 10.0;
        const long long before = HeapAllocations();
        driver.Step(f);
        if (steady) {
            ++steadyFrames;
            steadyAllocations += HeapAllocations() - before;
        }
    }
    for (const auto& a : script.actions()) presses += a.seconds > 10.0 && a.seconds < 40.0;
    EXPECT_GT(steadyFrames, 60 * 25) << "the race ran on";
    EXPECT_GE(presses, 3) << "presses came in the counted frames";
    EXPECT_EQ(steadyAllocations, 0);
    Log::RemoveSink(quiet);
}

}  // namespace
}  // namespace medley
