/*
 * Runs tweens from a table of reusable slots. Add fills a slot and returns a handle; AfterUpdate
 * then advances the live records once per call, and Advance spends the delay, begins the driver,
 * counts loops and either applies a blend or completes. Driver calls and callbacks can re-enter
 * the system, so ending a tween happens in two stages: Retire makes it inactive at once, while
 * ReleaseRetired frees its driver and slot after the last Busy guard has gone.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace medley {

namespace {
// Sums of float frame steps land a hair either side of a duration; this much short still counts.
constexpr double kEndTolerance = 1e-6;
}  // namespace

// Guards nest, as when Complete runs inside AfterUpdate, so only the outermost one releases. This
// keeps a driver alive when its own call leads to its tween being killed.
TweenSystem::Busy::~Busy() {
    if (--s_.busy_ == 0) s_.ReleaseRetired();
}

TweenSystem::TweenSystem(Scene&) {}

TweenSystem::~TweenSystem() = default;

Tween TweenSystem::Add(const TweenTarget& target, std::unique_ptr<TweenDriver> driver, float duration) {
    if (!driver) {
        Log::Debug("TweenSystem::Add: no driver, no tween");
        return {};
    }
    if (!(duration >= 0.0f) || std::isinf(duration)) {
        Log::Debug("Tween duration " + std::to_string(duration) + " is not a finite non-negative number; using 0");
        duration = 0.0f;
    }
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[index];
    // The generation must survive the reset, or handles to the slot's earlier tween could match
    // the new one.
    const std::uint32_t generation = r.generation;
    r = Record{};
    r.generation = generation;
    r.driver = std::move(driver);
    r.life = target.tracked().LifeToken();
    r.target = &target.tracked();
    r.duration = duration;
    // One made by a callback during the pass waits for the next frame, like a new component.
    r.bornInPass = updating_ ? pass_ : 0;
    r.live = true;
    return Tween(*this, index, generation);
}

TweenSystem::Record* TweenSystem::Live(std::uint32_t index, std::uint32_t generation) {
    if (index >= records_.size()) return nullptr;
    Record& r = records_[index];
    if (!r.live || r.generation != generation || r.life.expired()) return nullptr;
    return &r;
}

int TweenSystem::activeCount() const {
    int n = 0;
    for (const Record& r : records_)
        if (r.live && !r.life.expired()) ++n;
    return n;
}

void TweenSystem::AfterUpdate() {
    ++pass_;
    updating_ = true;
    {
        Busy busy(*this);
        const float scaled = Time::deltaTime();
        const float unscaled = Time::unscaledDeltaTime();
        // Slots appended during the pass lie beyond this count; a new tween placed in a lower,
        // reused slot is skipped by the bornInPass check instead.
        const auto count = static_cast<std::uint32_t>(records_.size());
        for (std::uint32_t i = 0; i < count; ++i) {
            Record& r = records_[i];
            if (!r.live || r.bornInPass == pass_) continue;
            if (r.life.expired()) {
                // The target is gone: never touch it, not even to finish.
                Retire(i);
                continue;
            }
            // Skipping a paused record here freezes its delay as well as its progress.
            if (r.paused) continue;
            Advance(i, r.unscaled ? unscaled : scaled);
        }
    }
    updating_ = false;
}

void TweenSystem::Advance(std::uint32_t index, float dt) {
    Record& r = records_[index];
    const std::uint32_t generation = r.generation;
    if (r.delayLeft > 0.0f) {
        if (dt < r.delayLeft) {
            r.delayLeft -= dt;
            return;
        }
        // Time left over from the delay counts towards the tween: a 0.25 s step against 0.1 s of
        // delay plays 0.15 s.
        dt -= r.delayLeft;
        r.delayLeft = 0.0f;
    }
    if (!r.begun) {
        r.begun = true;
        r.driver->Begin();
        if (!Live(index, generation)) return;
    }
    r.elapsed += dt;
    const double duration = r.duration;
    // One long step can span several loops. With duration 0.5, 3 loops and a first step of 1.2,
    // two loops are counted, 0.2 remains and linear is 0.4. The tolerance lets a loop end slightly
    // early, hence the clamp to 0 after subtracting.
    while (r.elapsed >= duration - kEndTolerance) {
        const bool lastLoop = r.loops >= 0 && r.loopsDone + 1 >= r.loops;
        if (lastLoop || duration <= 0.0) {
            Complete(index);
            return;
        }
        ++r.loopsDone;
        r.elapsed = std::max(0.0, r.elapsed - duration);
    }
    float linear = static_cast<float>(r.elapsed / duration);
    if (r.loopType == LoopType::Yoyo && r.loopsDone % 2 == 1) linear = 1.0f - linear;
    r.driver->Apply(EaseValue(r.ease, linear), linear);
}

// Kill can bring a tween here before its delay is over, so Begin may still be due and must run
// before Finish. An endless yoyo completed this way finishes at its end value, since its loop
// count is not positive.
void TweenSystem::Complete(std::uint32_t index) {
    Busy busy(*this);
    Record& r = records_[index];
    const std::uint32_t generation = r.generation;
    if (!r.begun) {
        r.begun = true;
        r.driver->Begin();
        if (!Live(index, generation)) return;
    }
    // A yoyo with an even number of loops ends on a backward one, back at its start.
    const bool atEnd = !(r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0);
    r.driver->Finish(atEnd);
    if (!Live(index, generation)) return;
    // Taken out of the record before Retire, so the callback no longer depends on the slot while
    // it runs.
    std::function<void()> callback = std::move(r.onComplete);
    Retire(index);
    if (callback) callback();
}

void TweenSystem::Kill(std::uint32_t index, bool complete) {
    if (complete) Complete(index);
    else Retire(index);
}

void TweenSystem::Retire(std::uint32_t index) {
    Record& r = records_[index];
    if (!r.live) return;
    r.live = false;
    ++r.generation;  // old handles now read inactive, even once the slot is reused
    retired_.push_back(index);
    if (busy_ == 0) ReleaseRetired();
}

void TweenSystem::ReleaseRetired() {
    for (const std::uint32_t index : retired_) {
        Record& r = records_[index];
        r.driver.reset();
        r.onComplete = nullptr;
        r.life.reset();
        r.target = nullptr;
        free_.push_back(index);
    }
    retired_.clear();
}

// Matches are collected before any is killed, so tweens that an on-complete adds to the same
// target are spared. The returned count covers only those killed directly by this loop.
int TweenSystem::KillTweensOf(const Tracked& target, bool complete) {
    Busy busy(*this);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> found;
    for (std::uint32_t i = 0; i < records_.size(); ++i) {
        const Record& r = records_[i];
        // Targets are compared by address, so the expiry check is what rules out a dead target
        // whose address now belongs to another object.
        if (r.live && r.target == &target && !r.life.expired()) found.emplace_back(i, r.generation);
    }
    int killed = 0;
    for (const auto& [index, generation] : found) {
        // An earlier on-complete may have killed this one already.
        if (!Live(index, generation)) continue;
        Kill(index, complete);
        ++killed;
    }
    return killed;
}

}  // namespace medley
