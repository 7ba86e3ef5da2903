#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace medley {

class TweenSystem;

// Restart jumps back to the start at each new loop; Yoyo plays every other loop backwards.
enum class LoopType { Restart, Yoyo };

// A cheap, copyable handle to a running tween. It reads as inactive once the tween has finished,
// been killed, or lost its target, and every call on an inactive handle does nothing, so holding
// one past its tween is always safe. Setters chain:
//   Tweens::Move(t, p, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Arrived(); });
class Tween {
public:
    Tween() = default;

    // Runs once, after the exact end value is set. The tween already reads inactive in it, so it
    // may start a new tween on the same target.
    Tween& OnComplete(std::function<void()> callback);
    Tween& SetEase(Ease ease);
    // true: runs on unscaled time, so it goes on while the time scale is 0 (a paused game's UI).
    Tween& SetUpdate(bool unscaled);
    // Seconds before it begins; the start value is read when the delay is over. Only a tween that
    // has not begun yet can be given one.
    Tween& SetDelay(float seconds);
    // count -1 loops for ever (and never completes); 1 is a single play.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);

    // With complete the tween jumps to its end value and runs its on-complete first.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    bool IsActive() const;
    // Active and not paused; a tween waiting out its delay is playing.
    bool IsPlaying() const;

private:
    friend class TweenSystem;
    Tween(TweenSystem& system, std::uint32_t index, std::uint32_t generation);

    Ref<TweenSystem> system_;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace medley
