/*
 * Checks delayed and repeating calls that a component makes to its own operations by name: their
 * timing, cancelling, bad input, and what happens when the object is inactive, destroyed or kept
 * across a scene load. Caller notes the frame number of each run, so the tests can compare exact
 * frames at 1/60 s each.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace medley {
namespace {

class Caller : public Component {
public:
    Caller() {
        // Registered in the constructor, so the name is known before any hook runs.
        RegisterOperation("Ping", [this] { pings.push_back(Time::frameCount()); });
    }
    std::vector<long> pings;
};

struct InvokerFixture : ::testing::Test {
    Caller* caller = nullptr;
    // Must stay declared after caller: members initialise in order, and the builder sets caller
    // while the runner is constructed.
    HeadlessRunner runner{[this](Scene& s) { caller = &s.CreateObject("caller").AddComponent<Caller>(); }};
};

TEST_F(InvokerFixture, DelayedCallRunsOnScaledTime) {
    caller->Invoke("Ping", 0.5f);
    EXPECT_TRUE(caller->IsInvoking("Ping"));
    Time::timeScale = 0.0f;
    runner.Step(60);
    EXPECT_TRUE(caller->pings.empty()) << "time scale 0 holds it";
    Time::timeScale = 1.0f;
    runner.Step(30);
    // Frames go on counting while time is held: 60 held plus 30 for the 0.5 s delay gives 90.
    EXPECT_EQ(caller->pings, std::vector<long>{90});
    EXPECT_FALSE(caller->IsInvoking("Ping"));
}

TEST_F(InvokerFixture, GoesOnWhileInactiveAndDiesWithItsObject) {
    caller->Invoke("Ping", 0.1f);
    caller->gameObject().SetActive(false);
    runner.Step(6);
    EXPECT_EQ(caller->pings.size(), 1u);

    caller->InvokeRepeating("Ping", 0.0f, 0.1f);
    runner.scene().Destroy(caller->gameObject());
    runner.Step(30);  // ASan would catch a call on the freed component
    EXPECT_EQ(runner.scene().objects().size(), 0u);
}

TEST_F(InvokerFixture, RepeatingCallShorterThanAFrameCatchesUp) {
    caller->InvokeRepeating("Ping", 0.0f, 0.005f);
    runner.Step(60);
    // 0..1 s inclusive at 5 ms: the count never depends on the frame rate.
    EXPECT_EQ(caller->pings.size(), 201u);
    // A frame of 16.7 ms holds 3.33 intervals of 5 ms, so 3 or 4 runs. Frame 1 is left out because
    // it also carries the run at time 0.
    for (long frame = 2; frame <= 60; ++frame) {
        const auto runs = std::count(caller->pings.begin(), caller->pings.end(), frame);
        ASSERT_TRUE(runs == 3 || runs == 4) << "frame " << frame << " ran " << runs;
    }
    caller->CancelInvoke("Ping");
    runner.Step(10);
    EXPECT_EQ(caller->pings.size(), 201u);
}

TEST_F(InvokerFixture, UnknownOperationOrBadIntervalIsLoggedAndIgnored) {
    LogCapture log;
    caller->Invoke("Pong", 0.0f);
    caller->InvokeRepeating("Ping", 0.0f, 0.0f);
    runner.Step(5);
    EXPECT_TRUE(caller->pings.empty());
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_TRUE(log.Contains("\"Pong\""));
    EXPECT_TRUE(log.Contains("must be positive"));
}

class Survivor : public Caller {
public:
    void Awake() override { scene().DontDestroyOnLoad(gameObject()); }
};

TEST(InvokerReload, CallsOnASurvivorGoOnAcrossALoad) {
    Survivor* survivor = nullptr;
    HeadlessRunner runner([&](Scene& s) {
        // The builder runs again on reload, and without this test it would make a second survivor
        // and repoint the variable.
        if (!survivor) survivor = &s.CreateObject("survivor").AddComponent<Survivor>();
    });
    survivor->Invoke("Ping", 1.0f);
    runner.Step(30);
    runner.scene().LoadScene(0);
    runner.Step(30);
    // 30 frames before the load and 30 after it make up the 1 s delay, so the load did not restart
    // the wait.
    EXPECT_EQ(survivor->pings, std::vector<long>{60});
}

}  // namespace
}  // namespace medley
