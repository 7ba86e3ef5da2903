#pragma once

namespace medley {

// The process-wide clock. The time scale outlives scene loads: whoever writes it last wins.
class Time {
public:
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;
    static constexpr float kFixedDeltaTime = 0.02f;

    static float timeScale;
    static int targetFrameRate;

    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    // Scaled seconds since start; double so that long runs of 1/60 steps do not drift.
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static long frameCount() { return frameCount_; }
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
