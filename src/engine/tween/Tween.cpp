/*
 * Forwards calls on a handle to the tween's record inside TweenSystem. The handle holds just a
 * system reference, a slot index and a generation, so its copies all steer the same record. Live
 * yields that record only while the generation matches and the target still exists; otherwise the
 * call falls through and changes nothing.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace medley {

Tween::Tween(TweenSystem& system, std::uint32_t index, std::uint32_t generation)
    : system_(&system), index_(index), generation_(generation) {}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenSystem* s = system_.get())
        if (auto* r = s->Live(index_, generation_)) r->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (static_cast<int>(ease) < 0 || static_cast<int>(ease) >= kEaseCount) {
        Log::Debug("Tween::SetEase: unknown ease " + std::to_string(static_cast<int>(ease)) + "; keeping the old one");
        return *this;
    }
    if (TweenSystem* s = system_.get())
        if (auto* r = s->Live(index_, generation_)) r->ease = ease;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (TweenSystem* s = system_.get())
        if (auto* r = s->Live(index_, generation_)) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // The negated comparison also catches NaN, which fails >= and so becomes 0 like a negative
    // delay.
    if (!(seconds >= 0.0f) || std::isinf(seconds)) {
        Log::Debug("Tween::SetDelay: " + std::to_string(seconds) + " is not a finite non-negative delay; using none");
        seconds = 0.0f;
    }
    if (TweenSystem* s = system_.get())
        if (auto* r = s->Live(index_, generation_)) {
            if (r->begun) Log::Debug("Tween::SetDelay: the tween has already begun; delay ignored");
            else r->delayLeft = seconds;
        }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (count == 0 || count < -1) {
        Log::Debug("Tween::SetLoops: " + std::to_string(count) + " loops makes no sense; playing once");
        count = 1;
    }
    if (TweenSystem* s = system_.get())
        if (auto* r = s->Live(index_, generation_)) {
            // Advance completes a zero-length tween on its first step whatever its loop count, so
            // -1 could not loop and is stored as 1. The duration is in the record, so this can be
            // checked only on a live tween.
            if (count == -1 && r->duration <= 0.0f) {
                Log::Debug("Tween::SetLoops: endless loops of a zero-length tween; playing once");
                count = 1;
            }
            r->loops = count;
            r->loopType = type;
        }
    return *this;
}

void Tween::Kill(bool complete) {
    // TweenSystem::Kill takes a bare index, so the generation must be checked here; without it an
    // old handle could end a newer tween that reused the slot.
    if (TweenSystem* s = system_.get())
        if (s->Live(index_, generation_)) s->Kill(index_, complete);
}

void Tween::Pause() {
    if (TweenSystem* s = system_.get())
        if (auto* r = s->Live(index_, generation_)) r->paused = true;
}

void Tween::Play() {
    if (TweenSystem* s = system_.get())
        if (auto* r = s->Live(index_, generation_)) r->paused = false;
}

bool Tween::IsActive() const {
    TweenSystem* s = system_.get();
    return s && s->Live(index_, generation_);
}

bool Tween::IsPlaying() const {
    TweenSystem* s = system_.get();
    const auto* r = s ? s->Live(index_, generation_) : nullptr;
    return r && !r->paused;
}

}  // namespace medley
