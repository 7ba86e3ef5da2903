/*
 * Plays one configured tween on the component's own transform. Restart kills the current tween,
 * records or restores the starting transform, then builds a new tween from the fields and applies
 * its settings. The fields are read at that moment, so later edits take effect at the next
 * Restart.
 */
#include "engine/tween/TweenAnimation.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace medley {

void TweenAnimation::Restart() {
    tween_.Kill();
    Transform& t = transform();
    // The start is recorded on the first play only. A MoveBy of 1 from x = 2 therefore aims for 3
    // on each restart, not 4 and then 5.
    if (!hasStart_) {
        hasStart_ = true;
        startPosition_ = t.localPosition();
        startRotation_ = t.localRotation();
        startScale_ = t.localScale();
    } else {
        PutBackAtStart();
    }
    tween_ = MakeTween();
    tween_.SetEase(ease).SetLoops(loops, loopType).SetDelay(delay).SetUpdate(unscaled);
}

void TweenAnimation::Pause() { tween_.Pause(); }

void TweenAnimation::Play() {
    if (tween_.IsActive()) tween_.Play();
    else Restart();
}

// With autoPlay, enabling starts over instead of resuming what OnDisable paused.
void TweenAnimation::OnEnable() {
    if (autoPlay) Restart();
}

// A disabled animation holds still; Play resumes it.
void TweenAnimation::OnDisable() { tween_.Pause(); }

void TweenAnimation::OnDestroy() { tween_.Kill(); }

void TweenAnimation::PutBackAtStart() {
    Transform& t = transform();
    // Restores only the property this kind animates, so changes made elsewhere to the rest of the
    // transform survive a restart.
    switch (kind) {
        case Kind::PunchPosition:
        case Kind::ShakePosition:
        case Kind::MoveBy: t.SetLocalPosition(startPosition_); break;
        case Kind::PunchRotation:
        case Kind::RotateBy: t.SetLocalRotation(startRotation_); break;
        case Kind::PunchScale:
        case Kind::ScaleTo: t.SetLocalScale(startScale_); break;
    }
}

Tween TweenAnimation::MakeTween() {
    Transform& t = transform();
    switch (kind) {
        case Kind::PunchPosition: return Tweens::PunchPosition(t, value, duration, vibrato, elasticity);
        case Kind::PunchRotation: return Tweens::PunchRotation(t, value, duration, vibrato, elasticity);
        case Kind::PunchScale: return Tweens::PunchScale(t, value, duration, vibrato, elasticity);
        case Kind::ShakePosition: return Tweens::ShakePosition(t, value, duration, vibrato);
        case Kind::MoveBy: return Tweens::LocalMove(t, startPosition_ + value, duration);
        case Kind::RotateBy: return Tweens::LocalRotateBy(t, value, duration);
        case Kind::ScaleTo: return Tweens::Scale(t, value, duration);
    }
    Log::Debug("TweenAnimation on " + gameObject().name + ": unknown kind " +
               std::to_string(static_cast<int>(kind)));
    return {};
}

}  // namespace medley
