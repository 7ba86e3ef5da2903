/*
 * Keeps delayed and repeating calls in one list and runs the due ones once a frame. Cancelling
 * only marks an entry, which RunDue then skips and erases at the end of its pass. Entries hold raw
 * owner pointers, so CancelAll must come before an owner is freed, as in Scene::DestroyMarked.
 */
#include "engine/core/Invoker.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace medley {

namespace {
// Lets a call run on time when rounding puts its due time a hair past the clock.
constexpr double kClockSlack = 1e-6;
// A call that keeps re-arming itself inside one frame would never let the frame end.
constexpr int kMaxRunsPerFrame = 10000;
}  // namespace

void Invoker::Add(Component& owner, const std::string& operation, float delay, double interval) {
    if (!owner.HasOperation(operation)) {
        Log::Debug("Invoke: " + owner.TypeName() + " has no operation \"" + operation + "\"");
        return;
    }
    calls_.push_back({nextId_++, &owner, operation, Time::time() + std::max(0.0f, delay), interval});
}

void Invoker::Invoke(Component& owner, const std::string& operation, float delay) { Add(owner, operation, delay, 0.0); }

void Invoker::InvokeRepeating(Component& owner, const std::string& operation, float delay, float interval) {
    // Written as a negation so that NaN is refused too.
    if (!(interval > 0.0f)) {
        Log::Debug("InvokeRepeating: interval for \"" + operation + "\" must be positive");
        return;
    }
    Add(owner, operation, delay, interval);
}

void Invoker::Cancel(const Component& owner, const std::string& operation) {
    for (Call& c : calls_)
        if (c.owner == &owner && c.operation == operation) c.cancelled = true;
}

void Invoker::CancelAll(const Component& owner) {
    for (Call& c : calls_)
        if (c.owner == &owner) c.cancelled = true;
}

bool Invoker::IsInvoking(const Component& owner, const std::string& operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner == &owner && c.operation == operation;
    });
}

bool Invoker::IsInvoking(const Component& owner) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return !c.cancelled && c.owner == &owner; });
}

void Invoker::RunDue() {
    const double now = Time::time() + kClockSlack;
    int runs = 0;
    // Run in due order; calls added by a running operation wait for the next frame.
    const std::uint64_t lastId = nextId_;
    for (;;) {
        Call* next = nullptr;
        for (Call& c : calls_)
            if (!c.cancelled && c.id < lastId && c.due <= now && (!next || c.due < next->due)) next = &c;
        // At the cap the call just found is left unchanged, so whatever is still due waits for the
        // next frame.
        if (!next || ++runs > kMaxRunsPerFrame) break;
        Component* owner = next->owner;
        const std::string operation = next->operation;
        // Advances from the old due time, not from now, so no interval is lost. Due at 1.0 with
        // interval 0.25 and the clock at 1.6, it runs for 1.0, 1.25 and 1.5 and is next due at
        // 1.75.
        if (next->interval > 0.0) next->due += next->interval;
        else next->cancelled = true;
        // The operation may add, cancel or destroy; nothing above is used after this call.
        owner->RunOperation(operation);
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

}  // namespace medley
