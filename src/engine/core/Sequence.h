#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/BlockPool.h"
#include "engine/core/Coroutine.h"

namespace medley {

class Component;

// What a suspended sequence waits for.
struct SequenceWait {
    enum class Kind { None, ScaledTime, RealTime, NextFrame, EndOfFrame, Until };
    Kind kind = Kind::None;
    double until = 0.0;           // clock reading to reach (ScaledTime, RealTime)
    long frame = 0;               // frame in which the wait began
    std::function<bool()> predicate;
};

// A timed sequence: a coroutine started on a component that waits and resumes across frames.
//   Sequence Door::Open() { co_await Wait(0.5f); ... }
// A Sequence does nothing until handed to Component::StartSequence.
class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        Sequence get_return_object() { return Sequence(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
        // Frames come and go with every jump and wait; recycled rather than each from the heap.
        static void* operator new(std::size_t size) { return BlockPool::Take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { BlockPool::Give(frame, size); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

// Names a running sequence so that its owner can stop it; 0 is no sequence.
struct SequenceId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const SequenceId&) const = default;
};

namespace detail {
struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
struct UntilAwaiter {
    SequenceWait wait;
    bool await_ready() const { return wait.predicate(); }
    void await_suspend(Sequence::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the first frame at which this many scaled seconds have passed (never the same frame).
detail::WaitAwaiter Wait(float seconds);
// As Wait, on the unscaled clock: goes on at time scale 0.
detail::WaitAwaiter WaitRealtime(float seconds);
// Resumes in the next frame, after Update.
detail::WaitAwaiter NextFrame();
// Resumes at the end of this frame, after LateUpdate and drawing.
detail::WaitAwaiter EndOfFrame();
// Goes on at once when the predicate already holds; otherwise checks it once a frame after Update.
detail::UntilAwaiter Until(std::function<bool()> predicate);

}  // namespace medley
