/*
 * Drives the engine clock through a headless runner at 60 frames a second and compares what it
 * reads with hand-worked values. A component in the scene records the delta seen inside the
 * physics step and inside the frame update, so one run shows both readings. The scale is a static
 * member, so each test sets it after its runner is built.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"

namespace medley {
namespace {

class StepCounter : public Component {
public:
    void FixedUpdate() override {
        ++steps;
        stepDelta = Time::deltaTime();
    }
    void Update() override { frameDelta = Time::deltaTime(); }
    int steps = 0;
    float stepDelta = 0.0f;
    float frameDelta = 0.0f;
};

struct TimeCase {
    float timeScale;
    int frames;
    int expectedSteps;
};

class PhysicsStepsPerFrame : public ::testing::TestWithParam<TimeCase> {};

TEST_P(PhysicsStepsPerFrame, FollowTheScaledClock) {
    const TimeCase c = GetParam();
    StepCounter* counter = nullptr;
    // The runner calls this setup before Step is used, so the pointer is filled by then; the scene
    // owns the component.
    HeadlessRunner runner([&](Scene& s) { counter = &s.CreateObject("c").AddComponent<StepCounter>(); });
    Time::timeScale = c.timeScale;
    runner.Step(c.frames);
    EXPECT_EQ(counter->steps, c.expectedSteps);
    // At scale 0 no physics step runs, so stepDelta would still hold its initial value.
    if (c.expectedSteps > 0) {
        EXPECT_FLOAT_EQ(counter->stepDelta, 0.02f) << "deltaTime reads the fixed step there";
    }
    EXPECT_FLOAT_EQ(counter->frameDelta, c.timeScale / 60.0f);
    EXPECT_NEAR(Time::time(), c.frames * c.timeScale / 60.0, 1e-9);
    EXPECT_EQ(Time::frameCount(), c.frames);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, PhysicsStepsPerFrame,
                         ::testing::Values(TimeCase{1.0f, 60, 50},      // 50 a second, 5 every 6 frames
                                           TimeCase{1.0f, 6000, 5000},  // no drift over long runs
                                           TimeCase{0.5f, 60, 25}, TimeCase{0.0f, 60, 0}, TimeCase{2.0f, 60, 100}));

TEST(TimeTest, FrameDeltaIsCappedAtAThirdOfASecond) {
    HeadlessRunner runner([](Scene&) {});
    runner.scene().Frame(5.0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    Time::timeScale = 0.0f;
    runner.scene().Frame(0.1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    // Unscaled time keeps the capped first frame and goes on at scale 0: 0.333 + 0.1.
    EXPECT_NEAR(Time::unscaledTime(), 1.0 / 3.0 + 0.1, 1e-6);
}

TEST(TimeTest, TheScaleObserverHearsEveryChangeAndOnlyChanges) {
    HeadlessRunner runner([](Scene&) {});
    std::vector<float> heard;
    Time::timeScale.Observe([&](float v) { heard.push_back(v); });
    for (const float v : {0.0f, 0.0f, 1.0f, 0.5f, 0.5f, 1.0f}) Time::timeScale = v;
    Time::timeScale = 0.0f;
    Time::Reset();  // a fresh start tells nothing
    // An empty function removes the observer, which refers to a local of this test.
    Time::timeScale.Observe({});
    Time::timeScale = 0.25f;
    EXPECT_EQ(heard, (std::vector<float>{0.0f, 1.0f, 0.5f, 1.0f, 0.0f}));
    EXPECT_EQ(Time::timeScale, 0.25f);
    Time::timeScale = 1.0f;
}

}  // namespace
}  // namespace medley
