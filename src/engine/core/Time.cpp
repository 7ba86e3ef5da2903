#include "engine/core/Time.h"

#include <algorithm>

namespace medley {

TimeScale Time::timeScale;
int Time::targetFrameRate = -1;
float Time::deltaTime_ = 0.0f;
float Time::unscaledDeltaTime_ = 0.0f;
double Time::time_ = 0.0;
double Time::unscaledTime_ = 0.0;
double Time::fixedAccumulator_ = 0.0;
long Time::frameCount_ = 0;
bool Time::inFixedStep_ = false;
float Time::frameDeltaTime_ = 0.0f;

namespace {
// Steps that land within this of a whole fixed step count as whole, so 1/60 frames give exactly
// five steps every six frames instead of losing one to rounding now and then.
constexpr double kStepSlack = 1e-7;
constexpr double kFixedStep = 0.02;
}  // namespace

TimeScale& TimeScale::operator=(float value) {
    const bool changed = value != value_;
    value_ = value;
    if (changed && observer_) observer_(value);
    return *this;
}

// A fresh process has no history of changes to tell.
void Time::Reset() {
    timeScale.value_ = 1.0f;
    targetFrameRate = -1;
    deltaTime_ = unscaledDeltaTime_ = frameDeltaTime_ = 0.0f;
    time_ = unscaledTime_ = fixedAccumulator_ = 0.0;
    frameCount_ = 0;
    inFixedStep_ = false;
}

void Time::BeginFrame(double realSeconds) {
    const double capped = std::clamp(realSeconds, 0.0, static_cast<double>(kMaxDeltaTime));
    const float scale = std::max(static_cast<float>(timeScale), 0.0f);
    unscaledDeltaTime_ = static_cast<float>(capped);
    deltaTime_ = static_cast<float>(capped * scale);
    frameDeltaTime_ = deltaTime_;
    unscaledTime_ += capped;
    time_ += capped * scale;
    fixedAccumulator_ += capped * scale;
    ++frameCount_;
}

bool Time::TakeFixedStep() {
    if (fixedAccumulator_ + kStepSlack < kFixedStep) return false;
    fixedAccumulator_ = std::max(0.0, fixedAccumulator_ - kFixedStep);
    return true;
}

void Time::BeginFixedStep() {
    inFixedStep_ = true;
    deltaTime_ = kFixedDeltaTime;
}

void Time::EndFixedStep() {
    inFixedStep_ = false;
    deltaTime_ = frameDeltaTime_;
}

}  // namespace medley

