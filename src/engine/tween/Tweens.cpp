/*
 * Builds the ready-made transform tweens and hands them to the scene's TweenSystem. Moves, turns
 * and scales to a fixed end go through To with a getter and a setter; paths, jumps, relative
 * turns, punches and shakes have their own drivers here. A driver reads its starting pose in
 * Begin, writes poses in Apply from that start, and sets the exact last pose in Finish, so Begin
 * has to come first. Drivers and setters hold the transform by reference and rely on the tween
 * dying with its target.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "engine/core/BlockPool.h"
#include "engine/core/MathUtil.h"
#include "engine/core/PortableMath.h"
#include "engine/core/Transform.h"

namespace medley::Tweens {

namespace {

TweenSystem& SystemOf(Transform& t) { return t.gameObject().scene().System<TweenSystem>(); }

// Counts below 1 are logged and raised rather than refused, so a tween still plays; a punch also
// divides by its vibrato, which must not be 0.
int AtLeastOne(int value, const char* what) {
    if (value >= 1) return value;
    Log::Debug(std::string("Tweens: ") + what + " " + std::to_string(value) + " is below 1; using 1");
    return 1;
}

// Follows straight segments by distance covered, so the speed depends on the ease and not on how
// the waypoints are spaced.
class PathDriver final : public TweenDriver {
public:
    PathDriver(Transform& t, std::vector<glm::vec3> waypoints) : t_(t), points_(std::move(waypoints)) {}

    void Begin() override {
        // The start becomes point 0, so points_ is never empty from here on, even without
        // waypoints. lengths_ runs parallel to it: segments of 3 and 1 units give 0, 3, 4.
        points_.insert(points_.begin(), t_.localPosition());
        lengths_.assign(1, 0.0f);
        for (size_t i = 1; i < points_.size(); ++i)
            lengths_.push_back(lengths_.back() + glm::distance(points_[i - 1], points_[i]));
    }
    void Apply(float eased, float) override {
        const float total = lengths_.back();
        // With no length to travel there is nothing to divide by; Finish still sets the end.
        if (points_.size() < 2 || total <= 0.0f) return;
        // With lengths 0, 3, 4 an eased 0.875 gives s = 3.5, which is segment 2 at f = 0.5. An
        // overshoot to 1.1 gives s = 4.4, the same segment at f = 1.4. Repeated points at the end
        // of the path are stepped back over, since a segment without length has no direction to
        // run on along.
        const float s = eased * total;
        // The segment holding s; an overshooting ease runs on along the first or last one.
        size_t i = 1;
        while (i + 1 < points_.size() && s > lengths_[i]) ++i;
        while (i > 1 && lengths_[i] - lengths_[i - 1] <= 0.0f) --i;
        const float length = lengths_[i] - lengths_[i - 1];
        // Only the first segment can still have no length here; its two points coincide, so either
        // would do.
        const float f = length > 0.0f ? (s - lengths_[i - 1]) / length : 1.0f;
        t_.SetLocalPosition(TweenBlend(points_[i - 1], points_[i], f));
    }
    void Finish(bool atEnd) override { t_.SetLocalPosition(atEnd ? points_.back() : points_.front()); }

private:
    Transform& t_;
    std::vector<glm::vec3> points_;
    std::vector<float> lengths_;  // path length up to each point
};

// Works on the world position. The ease shapes only the travel from start to end; the hops run on
// plain time, so they all last equally long whatever the ease.
class JumpDriver final : public TweenDriver {
public:
    JumpDriver(Transform& t, const glm::vec3& end, float power, int jumps)
        : t_(t), start_(end), end_(end), power_(power), jumps_(jumps) {}

    void Begin() override { start_ = t_.position(); }
    void Apply(float eased, float linear) override {
        // The whole part counts finished hops and the fraction is the place within the current
        // one: with 2 jumps, linear 0.25 gives f = 0.5, the top of the first hop, and linear 0.5
        // gives f = 0, its landing.
        const float x = linear * static_cast<float>(jumps_);
        const float f = x - std::floor(x);
        const float arc = 4.0f * f * (1.0f - f);  // 0 at each take-off and landing, 1 mid-hop
        t_.SetPosition(TweenBlend(start_, end_, eased) + glm::vec3(0.0f, power_ * arc, 0.0f));
    }
    void Finish(bool atEnd) override { t_.SetPosition(atEnd ? end_ : start_); }

private:
    Transform& t_;
    glm::vec3 start_;
    glm::vec3 end_;
    float power_;
    int jumps_;
};

// Scales the angles and rebuilds the rotation each step instead of blending two quaternions, so a
// turn of 360 degrees goes all the way round. Multiplying on the right of the start turns about
// the object's own axes.
class RotateByDriver final : public TweenDriver {
public:
    RotateByDriver(Transform& t, const glm::vec3& degrees) : t_(t), degrees_(degrees) {}

    void Begin() override { start_ = t_.localRotation(); }
    void Apply(float eased, float) override { t_.SetLocalRotation(start_ * EulerToQuat(degrees_ * eased)); }
    void Finish(bool atEnd) override { t_.SetLocalRotation(atEnd ? start_ * EulerToQuat(degrees_) : start_); }

private:
    Transform& t_;
    glm::vec3 degrees_;
    glm::quat start_{1.0f, 0.0f, 0.0f, 0.0f};
};

enum class Channel { Position, Rotation, Scale };

// Offsets of a punch or a shake on one local channel, relative to where the transform began.
class OffsetDriver : public TweenDriver {
public:
    OffsetDriver(Transform& t, Channel channel) : t_(t), channel_(channel) {}

    void Begin() override {
        position_ = t_.localPosition();
        rotation_ = t_.localRotation();
        scale_ = t_.localScale();
    }
    // An ease that overshoots is clamped, as Offset expects u in [0, 1]: a shake turns u into an
    // index, and a negative one would not convert.
    void Apply(float eased, float) override { Set(Offset(std::clamp(eased, 0.0f, 1.0f))); }
    // Both ends are the starting pose, so atEnd makes no difference.
    void Finish(bool) override { Set(glm::vec3(0.0f)); }

protected:
    virtual glm::vec3 Offset(float u) const = 0;

private:
    // Sets start plus offset, never current plus offset, so steps do not add up to drift. Other
    // code's changes to this channel are overwritten while the tween runs.
    void Set(const glm::vec3& offset) {
        switch (channel_) {
            case Channel::Position: t_.SetLocalPosition(position_ + offset); break;
            case Channel::Rotation: t_.SetLocalRotation(rotation_ * EulerToQuat(offset)); break;
            case Channel::Scale: t_.SetLocalScale(scale_ + offset); break;
        }
    }

    Transform& t_;
    Channel channel_;
    glm::vec3 position_{0.0f};
    glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale_{1.0f};
};

class PunchDriver final : public OffsetDriver {
public:
    PunchDriver(Transform& t, Channel channel, const glm::vec3& punch, int vibrato, float elasticity)
        : OffsetDriver(t, channel), punch_(punch), vibrato_(static_cast<float>(vibrato)), elasticity_(elasticity) {}

protected:
    glm::vec3 Offset(float u) const override {
        // vibrato whole swings; the first forward peak is at full strength, then all die away to 0.
        float wave = PortableMath::Sin(2.0f * std::numbers::pi_v<float> * vibrato_ * u);
        // Elasticity scales only the backward half of a swing: 0 removes it, 1 makes it as strong
        // as the forward half.
        if (wave < 0.0f) wave *= elasticity_;
        // A sine peaks a quarter of the way through its first swing: at u = 0.025 for vibrato 10.
        // From there the envelope falls in a straight line, through 0.5 at u = 0.5125, to 0 at the
        // end.
        const float firstPeak = 0.25f / vibrato_;
        const float envelope = u <= firstPeak ? 1.0f : (1.0f - u) / (1.0f - firstPeak);
        return punch_ * (wave * envelope);
    }

private:
    glm::vec3 punch_;
    float vibrato_;
    float elasticity_;
};

// Draws all its random offsets up front and only blends between neighbours later, so the same seed
// gives the same shake and every loop repeats it.
class ShakeDriver final : public OffsetDriver {
public:
    ShakeDriver(Transform& t, const glm::vec3& strength, int points, std::uint32_t seed)
        : OffsetDriver(t, Channel::Position) {
        std::minstd_rand noise(seed);
        // Mapped by hand: the standard distributions differ between standard libraries.
        auto signedUnit = [&noise] {
            const double raw = static_cast<double>(noise() - std::minstd_rand::min()) /
                               static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min());
            return static_cast<float>(raw * 2.0 - 1.0);
        };
        points_.reserve(static_cast<size_t>(points) + 1);
        points_.push_back(glm::vec3(0.0f));
        // points counts the steps between offsets, so points + 1 are stored, with zero at both
        // ends. For 4 the inner ones fade by 0.75, 0.5 and 0.25; for 1 there are none and the
        // target stays put.
        for (int k = 1; k < points; ++k) {
            const float fade = 1.0f - static_cast<float>(k) / static_cast<float>(points);
            // Drawn as separate variables because the order in which call arguments are evaluated
            // is not fixed, and x, y and z could swap between compilers.
            const float x = signedUnit(), y = signedUnit(), z = signedUnit();
            points_.push_back(strength * glm::vec3(x, y, z) * fade);
        }
        points_.push_back(glm::vec3(0.0f));
    }

protected:
    glm::vec3 Offset(float u) const override {
        const float x = u * static_cast<float>(points_.size() - 1);
        // Capped so that k + 1 exists at u = 1: with 5 points x is 4, k is 3 and the blend is 1.
        const size_t k = std::min(static_cast<size_t>(x), points_.size() - 2);
        return TweenBlend(points_[k], points_[k + 1], x - static_cast<float>(k));
    }

private:
    std::vector<glm::vec3, BlockAllocator<glm::vec3>> points_;
};

Tween Punch(Transform& t, Channel channel, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    vibrato = AtLeastOne(vibrato, "punch vibrato");
    // Written as a negated range test so NaN lands here too; std::clamp would pass NaN through, so
    // it becomes 1.
    if (!(elasticity >= 0.0f && elasticity <= 1.0f)) {
        Log::Debug("Tweens: punch elasticity " + std::to_string(elasticity) + " is outside [0, 1]; clamping");
        elasticity = std::isnan(elasticity) ? 1.0f : std::clamp(elasticity, 0.0f, 1.0f);
    }
    return SystemOf(t).Add(t, std::make_unique<PunchDriver>(t, channel, punch, vibrato, elasticity), duration);
}

}  // namespace

Tween Move(Transform& t, const glm::vec3& end, float duration) {
    return To<glm::vec3>(
        t, [&t] { return t.position(); }, [&t](const glm::vec3& v) { t.SetPosition(v); }, end, duration);
}

Tween LocalMove(Transform& t, const glm::vec3& end, float duration) {
    return To<glm::vec3>(
        t, [&t] { return t.localPosition(); }, [&t](const glm::vec3& v) { t.SetLocalPosition(v); }, end, duration);
}

Tween LocalPath(Transform& t, std::vector<glm::vec3> waypoints, float duration, int /*resolution*/) {
    if (waypoints.empty()) Log::Debug("Tweens::LocalPath: no waypoints; the transform stays where it is");
    return SystemOf(t).Add(t, std::make_unique<PathDriver>(t, std::move(waypoints)), duration);
}

Tween Jump(Transform& t, const glm::vec3& end, float jumpPower, int numJumps, float duration) {
    numJumps = AtLeastOne(numJumps, "jump count");
    return SystemOf(t).Add(t, std::make_unique<JumpDriver>(t, end, jumpPower, numJumps), duration);
}

// The target is an orientation, which holds no full turns: 360 degrees ends where 0 does.
// LocalRotateBy is the one that turns right round.
Tween Rotate(Transform& t, const glm::vec3& eulerDegrees, float duration) {
    return To<glm::quat>(
        t, [&t] { return t.rotation(); }, [&t](const glm::quat& q) { t.SetRotation(q); }, EulerToQuat(eulerDegrees),
        duration);
}

Tween LocalRotate(Transform& t, const glm::vec3& eulerDegrees, float duration) {
    return To<glm::quat>(
        t, [&t] { return t.localRotation(); }, [&t](const glm::quat& q) { t.SetLocalRotation(q); },
        EulerToQuat(eulerDegrees), duration);
}

Tween LocalRotateBy(Transform& t, const glm::vec3& eulerDegrees, float duration) {
    return SystemOf(t).Add(t, std::make_unique<RotateByDriver>(t, eulerDegrees), duration);
}

Tween Scale(Transform& t, const glm::vec3& end, float duration) {
    return To<glm::vec3>(
        t, [&t] { return t.localScale(); }, [&t](const glm::vec3& v) { t.SetLocalScale(v); }, end, duration);
}

Tween Scale(Transform& t, float end, float duration) { return Scale(t, glm::vec3(end), duration); }

Tween PunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::Position, punch, duration, vibrato, elasticity);
}

Tween PunchRotation(Transform& t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::Rotation, punch, duration, vibrato, elasticity);
}

Tween PunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::Scale, punch, duration, vibrato, elasticity);
}

Tween ShakePosition(Transform& t, const glm::vec3& strength, float duration, int vibrato) {
    vibrato = AtLeastOne(vibrato, "shake vibrato");
    // Infinite, NaN or negative durations count as 0 here, because rounding them to a point count
    // would be meaningless; Add still gets the duration as given.
    const float seconds = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
    // Vibrato 10 over 0.5 seconds gives 5 steps; over 0.04 seconds it rounds to 0 and is raised to
    // 1.
    const int points = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * seconds)));
    TweenSystem& system = SystemOf(t);
    return system.Add(t, std::make_unique<ShakeDriver>(t, strength, points, system.NextShakeSeed()), duration);
}

int KillTweensOf(TweenTarget target, bool complete) {
    // Looks the system up without making one: a scene that has none has no tweens to kill, and the
    // answer is 0.
    TweenSystem* system = target.scene().FindSystem<TweenSystem>();
    return system ? system->KillTweensOf(target.tracked(), complete) : 0;
}

}  // namespace medley::Tweens
