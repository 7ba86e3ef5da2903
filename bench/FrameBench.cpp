#include <benchmark/benchmark.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"

namespace {

using namespace medley;

class Spinner : public Component {
public:
    void Update() override { angle += 1.0f; }
    float angle = 0.0f;
};

// One frame of a scene of 1,000 live objects, each with one per-frame component.
void BM_FrameOf1000Objects(benchmark::State& state) {
    HeadlessRunner runner([](Scene& s) {
        for (int i = 0; i < 1000; ++i) s.CreateObject("spinner").AddComponent<Spinner>();
    });
    runner.Step();
    for (auto _ : state) runner.Step();
}
BENCHMARK(BM_FrameOf1000Objects);

class Waiter : public Component {
public:
    Sequence Loop() {
        for (;;) co_await Wait(0.0f);
    }
    void Start() override { StartSequence(Loop()); }
};

// One resumed Wait: a scene with a single looping sequence, minus the empty frame's cost.
void BM_ResumedWaitSequence(benchmark::State& state) {
    HeadlessRunner runner([](Scene& s) { s.CreateObject("waiter").AddComponent<Waiter>(); });
    runner.Step();
    for (auto _ : state) runner.Step();
}
BENCHMARK(BM_ResumedWaitSequence);

void BM_EmptyFrame(benchmark::State& state) {
    HeadlessRunner runner([](Scene&) {});
    for (auto _ : state) runner.Step();
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
