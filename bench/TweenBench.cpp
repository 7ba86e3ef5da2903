#include <benchmark/benchmark.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace medley;

// One whole frame of a scene whose 200 objects each run an endless yoyo move.
void BM_FrameOf200LoopingTweens(benchmark::State& state) {
    HeadlessRunner runner([](Scene& s) {
        for (int i = 0; i < 200; ++i) {
            Transform& t = s.CreateObject("mover").transform();
            Tweens::LocalMove(t, {0.0f, 1.0f, static_cast<float>(i)}, 0.5f).SetLoops(-1, LoopType::Yoyo);
        }
    });
    runner.Step();
    for (auto _ : state) runner.Step();
}
BENCHMARK(BM_FrameOf200LoopingTweens);

// Churn: 200 short tweens started every frame on top of 200 finishing, so slots are reused.
void BM_FrameStarting200Tweens(benchmark::State& state) {
    std::vector<Transform*> movers;
    HeadlessRunner runner([&](Scene& s) {
        for (int i = 0; i < 200; ++i) movers.push_back(&s.CreateObject("mover").transform());
    });
    runner.Step();
    for (auto _ : state) {
        for (Transform* t : movers) Tweens::LocalMove(*t, {1.0f, 0.0f, 0.0f}, 1.0f / 60.0f);
        runner.Step();
    }
}
BENCHMARK(BM_FrameStarting200Tweens);

void BM_EmptyFrame(benchmark::State& state) {
    HeadlessRunner runner([](Scene&) {});
    for (auto _ : state) runner.Step();
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
