#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/ValueDriver.h"

// Starting tweens. Every tween starts from the value its target has when it first steps (the
// frame it is made in, after Update, unless delayed), eases with kDefaultEase (out-quad) unless
// told otherwise, and runs on scaled time unless SetUpdate(true). Angles are degrees, Euler angles
// in the engine's order (see MathUtil.h). Shortcuts on a transform belong to its scene object.
namespace medley::Tweens {

// Any float, vec2, vec3, vec4 or quat property reached through a getter and a setter; the target
// is the object or component whose death ends the tween (the getter and setter are never called
// after it). Quaternions blend the short way round.
template <class V>
Tween To(TweenTarget target, std::type_identity_t<std::function<V()>> get,
         std::type_identity_t<std::function<void(const V&)>> set, const V& end, float duration) {
    static_assert(std::is_same_v<V, float> || std::is_same_v<V, glm::vec2> || std::is_same_v<V, glm::vec3> ||
                      std::is_same_v<V, glm::vec4> || std::is_same_v<V, glm::quat>,
                  "tweens animate float, vec2, vec3, vec4 or quat");
    if (!get || !set) {
        Log::Debug("Tweens::To: a tween needs both a getter and a setter");
        return {};
    }
    return target.scene().System<TweenSystem>().Add(
        target, std::make_unique<ValueDriver<V>>(std::move(get), std::move(set), end), duration);
}

// World position.
Tween Move(Transform& t, const glm::vec3& end, float duration);
Tween LocalMove(Transform& t, const glm::vec3& end, float duration);
// Along straight segments through local waypoints, from where it stands to the last one, at a
// constant speed along the path (the ease shapes the distance covered). resolution is for curved
// paths and straight ones ignore it. Does not turn the transform along the path.
Tween LocalPath(Transform& t, std::vector<glm::vec3> waypoints, float duration, int resolution = 10);
// Hops in world space to end: the straight line from the start to end is covered with the ease,
// and on top of it the transform rises in numJumps parabolic hops of equal time, each peaking
// jumpPower above the line at its middle (plain time, not eased), so with one jump the peak is at
// half the duration. Lands exactly on end.
Tween Jump(Transform& t, const glm::vec3& end, float jumpPower, int numJumps, float duration);
// To a world (Rotate) or local (LocalRotate) rotation given as Euler angles, the shortest way:
// from 350 to 10 degrees turns 20 degrees through 0.
Tween Rotate(Transform& t, const glm::vec3& eulerDegrees, float duration);
Tween LocalRotate(Transform& t, const glm::vec3& eulerDegrees, float duration);
// By Euler angles about its own axes, any amount: a 360 turns once round.
Tween LocalRotateBy(Transform& t, const glm::vec3& eulerDegrees, float duration);
// Local scale.
Tween Scale(Transform& t, const glm::vec3& end, float duration);
Tween Scale(Transform& t, float end, float duration);

// Punches: a kick by punch that swings back and forth vibrato times, dying away, and ends exactly
// where it began. The first swing reaches the full punch; elasticity (0 to 1) is how far each swing
// goes back past the start (0: never behind it, 1: as far as forward).
// Local position, local rotation (punch in Euler degrees about its own axes) and local scale.
Tween PunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchRotation(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
// Jitters the local position between random points within strength on each axis, vibrato points a
// second, fading out, and ends where it began. Its noise is its own, never the shared generator's.
Tween ShakePosition(Transform& t, const glm::vec3& strength, float duration, int vibrato = 10);

// Kills every tween made on the target (a transform stands for its object); returns how many.
int KillTweensOf(TweenTarget target, bool complete = false);

}  // namespace medley::Tweens
