/*
 * Runs coroutine sequences across frames. Start takes over the coroutine and runs it to its first
 * co_await, which leaves a SequenceWait in the promise; the two passes of each frame read that
 * wait and resume what is due. A sequence that ends or is stopped loses its coroutine frame, but
 * its entry stays in the list, marked stopped, until a pass compacts it. Code that walks the list
 * must therefore skip stopped entries, whose handle may be empty.
 */
#include "engine/core/SequenceRunner.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace medley {

namespace {
// Clock readings within this count as reached: 1/60 steps summed in binary land a hair short.
constexpr double kClockSlack = 1e-6;

SequenceWait TimedWait(SequenceWait::Kind kind, double now, float seconds) {
    SequenceWait w;
    w.kind = kind;
    w.until = now + static_cast<double>(seconds);
    w.frame = Time::frameCount();
    return w;
}
}  // namespace

detail::WaitAwaiter Wait(float seconds) { return {TimedWait(SequenceWait::Kind::ScaledTime, Time::time(), seconds)}; }

detail::WaitAwaiter WaitRealtime(float seconds) {
    return {TimedWait(SequenceWait::Kind::RealTime, Time::unscaledTime(), seconds)};
}

detail::WaitAwaiter NextFrame() {
    SequenceWait w;
    w.kind = SequenceWait::Kind::NextFrame;
    w.frame = Time::frameCount();
    return {std::move(w)};
}

// Records no frame number, as this wait may end in the frame in which it began.
detail::WaitAwaiter EndOfFrame() {
    SequenceWait w;
    w.kind = SequenceWait::Kind::EndOfFrame;
    return {std::move(w)};
}

detail::UntilAwaiter Until(std::function<bool()> predicate) {
    SequenceWait w;
    w.kind = SequenceWait::Kind::Until;
    w.predicate = std::move(predicate);
    w.frame = Time::frameCount();
    return {std::move(w)};
}

SequenceRunner::~SequenceRunner() { StopAll(); }

// The id may name a sequence that is already over, if the body ran to its end without suspending.
// An empty sequence gives id 0.
SequenceId SequenceRunner::Start(Component& owner, Sequence sequence) {
    auto entry = std::make_unique<Entry>();
    entry->id = SequenceId{nextId_++};
    entry->owner = &owner;
    entry->handle = sequence.Release();
    if (!entry->handle) return {};
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    Resume(e);
    return e.id;
}

void SequenceRunner::Resume(Entry& entry) {
    entry.resuming = true;
    // The old wait is cleared first, since the body writes its next one here when it suspends.
    entry.handle.promise().wait = {};
    entry.handle.resume();
    entry.resuming = false;
    // Stopped from inside its own body, or ran to its end: it cannot be resumed again.
    if (entry.stopped || entry.handle.done()) Finish(entry);
}

void SequenceRunner::Finish(Entry& entry) {
    if (entry.handle) entry.handle.destroy();
    entry.handle = {};
    entry.stopped = true;
}

void SequenceRunner::Stop(SequenceId id) {
    for (auto& e : entries_) {
        if (e->id != id || e->stopped) continue;
        // A sequence cannot free its own frame while it runs; it goes when it next suspends.
        if (e->resuming) e->stopped = true;
        else Finish(*e);
    }
}

void SequenceRunner::StopOwnedBy(const Component& owner) {
    for (auto& e : entries_)
        if (e->owner == &owner && !e->stopped) Stop(e->id);
}

void SequenceRunner::StopAll() {
    for (auto& e : entries_)
        if (!e->stopped) Stop(e->id);
}

bool SequenceRunner::IsRunning(SequenceId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const auto& e) { return e->id == id && !e->stopped; });
}

size_t SequenceRunner::RunningCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void SequenceRunner::Compact() {
    // An entry still resuming is in use by a Resume further up the call stack, so it must stay.
    std::erase_if(entries_, [](const auto& e) { return e->stopped && !e->resuming; });
}

template <class Due>
void SequenceRunner::ResumeWhere(Due due) {
    // Sequences started while resuming wait for the next pass.
    const size_t count = entries_.size();
    // By index, since a resumed body may start another sequence and make entries_ reallocate. The
    // Entry reference survives that, as each entry has its own block.
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (!e.stopped && due(e.handle.promise().wait)) Resume(e);
    }
    Compact();
}

void SequenceRunner::ResumeFrameWaits() {
    const long frame = Time::frameCount();
    const double now = Time::time();
    const double realNow = Time::unscaledTime();
    ResumeWhere([&](const SequenceWait& w) {
        switch (w.kind) {
            // A wait of 0.5 begun at 2.0 ends at 2.5, and a clock at 2.4999999 passes thanks to
            // the slack. The frame test holds even Wait(0) back to the next frame.
            case SequenceWait::Kind::ScaledTime: return frame > w.frame && now + kClockSlack >= w.until;
            case SequenceWait::Kind::RealTime: return frame > w.frame && realNow + kClockSlack >= w.until;
            case SequenceWait::Kind::NextFrame: return frame > w.frame;
            case SequenceWait::Kind::Until: return frame > w.frame && w.predicate();
            default: return false;
        }
    });
}

void SequenceRunner::ResumeEndOfFrameWaits() {
    ResumeWhere([](const SequenceWait& w) { return w.kind == SequenceWait::Kind::EndOfFrame; });
}

}  // namespace medley
