#pragma once
#include <functional>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/TweenDriver.h"

namespace medley {

// Blends of the value types a tween can animate; t may leave [0, 1] for the overshooting eases.
template <class V> V TweenBlend(const V& a, const V& b, float t) { return a + (b - a) * t; }
// The short way round, without clamping so that Back and Elastic overshoot a turn as well.
inline glm::quat TweenBlend(const glm::quat& a, const glm::quat& b, float t) {
    const glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(glm::slerp(a, target, t));
}

// Animates any value reached through a getter and a setter from its start towards an end.
template <class V>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(std::function<V()> get, std::function<void(const V&)> set, const V& end)
        : get_(std::move(get)), set_(std::move(set)), start_(end), end_(end) {}

    void Begin() override { start_ = get_(); }
    void Apply(float eased, float) override { set_(TweenBlend(start_, end_, eased)); }
    void Finish(bool atEnd) override { set_(atEnd ? end_ : start_); }

private:
    std::function<V()> get_;
    std::function<void(const V&)> set_;
    V start_;
    V end_;
};

}  // namespace medley
