/*
 * Drives coroutine sequences through a headless runner, frame by frame, and checks when each kind
 * of wait resumes and what ends a sequence early. Scripted starts the body a test hands it and
 * notes each step with its frame number; the fixture builds the runner and keeps a pointer to that
 * component. The expected numbers rest on 60 frames to the second, with Start running in frame 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace medley {
namespace {

// Runs one test-provided sequence from Start and notes the frame at which each step is reached.
class Scripted : public Component {
public:
    using Body = std::function<Sequence(Scripted&)>;
    explicit Scripted(Body body) : body_(std::move(body)) {}
    void Start() override { id = StartSequence(body_(*this)); }
    void Mark(const std::string& what) { marks.push_back(what + "@" + std::to_string(Time::frameCount())); }

    SequenceId id;
    std::vector<std::string> marks;

private:
    // Has to outlive the sequence: a coroutine made from a lambda reads its captures through the
    // lambda object, which is stored here.
    Body body_;
};

struct SequenceFixture : ::testing::Test {
    Scripted* script = nullptr;
    std::unique_ptr<HeadlessRunner> runner;

    void Run(Scripted::Body body) {
        // The body is captured by value because a scene reload runs this lambda again, after Run
        // has returned; script then points at the new component.
        runner = std::make_unique<HeadlessRunner>(
            [&, body](Scene& s) { script = &s.CreateObject("script").AddComponent<Scripted>(body); });
    }
};

TEST_F(SequenceFixture, RunsAtOnceToItsFirstWaitThenResumesAfterScaledSeconds) {
    Run([](Scripted& s) -> Sequence {
        s.Mark("begin");
        co_await Wait(0.5f);
        s.Mark("half");
        co_await Wait(0.0f);
        s.Mark("zero");
    });
    runner->Step(40);
    // 0.5 s is 30 frames after the frame it began in; a zero wait still takes a frame.
    EXPECT_EQ(script->marks, (std::vector<std::string>{"begin@1", "half@31", "zero@32"}));
    EXPECT_FALSE(script->IsSequenceRunning(script->id));
}

TEST_F(SequenceFixture, ScaledWaitsFreezeAtTimeScaleZeroWhileFrameAndRealtimeWaitsGoOn) {
    std::vector<std::string> order;
    HeadlessRunner r([&](Scene& s) {
        // make is a plain function pointer, so the lambdas passed for it can't capture anything.
        // The loop calls it anew for each wait.
        auto body = [&](const char* name, detail::WaitAwaiter (*make)()) {
            return [&order, name, make](Scripted&) -> Sequence {
                for (;;) {
                    co_await make();
                    order.push_back(name);
                }
            };
        };
        s.CreateObject("scaled").AddComponent<Scripted>(body("scaled", [] { return Wait(0.1f); }));
        s.CreateObject("frame").AddComponent<Scripted>(body("frame", [] { return NextFrame(); }));
        s.CreateObject("real").AddComponent<Scripted>(body("real", [] { return WaitRealtime(0.1f); }));
    });
    // One frame runs Start on all three objects, so each is already waiting when the scale drops
    // to zero.
    r.Step();
    Time::timeScale = 0.0f;
    order.clear();
    r.Step(60);
    EXPECT_EQ(std::count(order.begin(), order.end(), "scaled"), 0);
    EXPECT_EQ(std::count(order.begin(), order.end(), "frame"), 60);
    EXPECT_EQ(std::count(order.begin(), order.end(), "real"), 10) << "one every 6 frames";
    Time::timeScale = 1.0f;
    // The frozen wait still needs its 0.1 s, which is 6 frames. Seven frames therefore hold one
    // resume, while a second would need twelve.
    r.Step(7);
    EXPECT_EQ(std::count(order.begin(), order.end(), "scaled"), 1);
}

TEST_F(SequenceFixture, UntilAndEndOfFrame) {
    bool open = false;
    Run([&](Scripted& s) -> Sequence {
        co_await Until([&] { return open; });
        s.Mark("opened");
        co_await EndOfFrame();
        s.Mark("end");
        co_await Until([] { return true; });
        s.Mark("already");
    });
    runner->Step(3);
    EXPECT_TRUE(script->marks.empty());
    open = true;
    runner->Step();
    // Three steps find the condition false and the fourth finds it true. The end of the frame and
    // a condition that already holds both resume within that same frame, so all marks carry a 4.
    EXPECT_EQ(script->marks, (std::vector<std::string>{"opened@4", "end@4", "already@4"}));
}

TEST_F(SequenceFixture, StopsWhenItsObjectIsDeactivatedOrDestroyedOrTheSceneReloads) {
    const auto forever = [](Scripted& s) -> Sequence {
        for (;;) {
            co_await NextFrame();
            s.Mark("tick");
        }
    };
    struct Case {
        const char* name;
        std::function<void(Scene&, GameObject&)> end;
        size_t stillRunning;  // a reload brings a fresh object whose own sequence starts
    };
    const Case cases[] = {
        {"deactivated", [](Scene&, GameObject& g) { g.SetActive(false); }, 0},
        {"destroyed", [](Scene& s, GameObject& g) { s.Destroy(g); }, 0},
        {"reloaded", [](Scene& s, GameObject&) { s.LoadScene(0); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(forever);
        runner->Step(3);
        Scripted* first = script;
        // Frame 1 only reaches the first wait, so three steps leave the ticks of frames 2 and 3.
        ASSERT_EQ(first->marks.size(), 2u);
        c.end(runner->scene(), first->gameObject());
        // The sequence must be gone as soon as the ending call returns, before another frame runs.
        EXPECT_EQ(runner->scene().sequences().RunningCount(), 0u);
        runner->Step(5);
        EXPECT_EQ(runner->scene().sequences().RunningCount(), c.stillRunning);
        // Only a deactivated object is sure to exist still; after the other two endings first may
        // point to a component that is gone.
        if (std::string(c.name) == "deactivated") {
            EXPECT_EQ(first->marks.size(), 2u) << "not resumed once more";
        }
    }
}

TEST_F(SequenceFixture, ASequenceThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    Run([](Scripted& s) -> Sequence {
        s.Mark("a");
        s.gameObject().SetActive(false);
        // Deactivation doesn't cut the body off in the middle: it runs on to its next co_await, so
        // this mark lands in the same frame.
        s.Mark("b");
        co_await NextFrame();
        s.Mark("never");
    });
    runner->Step(3);
    EXPECT_EQ(script->marks, (std::vector<std::string>{"a@1", "b@1"}));
    EXPECT_EQ(runner->scene().sequences().RunningCount(), 0u);
}

TEST_F(SequenceFixture, StartingOnAnInactiveObjectLogsAndRunsNothing) {
    Run([](Scripted&) -> Sequence { co_return; });
    script->gameObject().SetActive(false);
    LogCapture log;
    bool ran = false;
    // The lambda is called right here, so the Sequence exists before StartSequence can refuse it.
    // That ran stays false shows that making a sequence runs none of its body.
    const SequenceId id = script->StartSequence([&]() -> Sequence {
        ran = true;
        co_return;
    }());
    EXPECT_FALSE(id);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.Contains("not active"));
}

}  // namespace
}  // namespace medley
