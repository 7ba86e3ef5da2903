#pragma once
#include <functional>
#include <utility>

namespace medley {

// The global time scale: read and written as a float, and it tells one observer of every write
// that changes it, whoever writes it (a tool's log sees the game stop and go).
class TimeScale {
public:
    using Observer = std::function<void(float value)>;

    operator float() const { return value_; }
    TimeScale& operator=(float value);
    // Replaces the observer; an empty one stops observing.
    void Observe(Observer observer) { observer_ = std::move(observer); }

private:
    friend class Time;
    float value_ = 1.0f;
    Observer observer_;
};

// The process-wide clock. The time scale outlives scene loads: whoever writes it last wins.
class Time {
public:
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;
    static constexpr float kFixedDeltaTime = 0.02f;

    static TimeScale timeScale;
    static int targetFrameRate;

    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    // Scaled seconds since start; double so that long runs of 1/60 steps do not drift.
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static long frameCount() { return frameCount_; }
    // Scaled time stepped but not yet taken by a fixed step: 0 at a fresh start.
    static double fixedStepRemainder() { return fixedAccumulator_; }
    // Drops that remainder, so the next fixed steps fall as they would after a fresh start.
    static void AlignFixedSteps() { fixedAccumulator_ = 0.0; }
    // True while FixedUpdate hooks run, so deltaTime() reads the fixed step there.
    static bool inFixedStep() { return inFixedStep_; }

    // Back to the state of a fresh process (tests and the simulator start here).
    static void Reset();

private:
    friend class Scene;
    static void BeginFrame(double realSeconds);
    static void BeginFixedStep();
    static void EndFixedStep();
    // Takes one fixed step from the accumulator when it holds one.
    static bool TakeFixedStep();

    static float deltaTime_;
    static float unscaledDeltaTime_;
    static double time_;
    static double unscaledTime_;
    static double fixedAccumulator_;
    static long frameCount_;
    static bool inFixedStep_;
    static float frameDeltaTime_;
};

}  // namespace medley
