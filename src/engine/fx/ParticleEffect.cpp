/*
 * Turns the effect's settings into a list of live particles that advances once a frame. LateUpdate
 * picks a clock and hands the step to Simulate, which ages and moves the particles already alive,
 * then walks the emission cycle and adds new ones through Emit and Spawn. Because ageing comes
 * first, a particle born this frame sits at its spawn point with age zero.
 */
#include "engine/fx/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace medley {

namespace {
// A fixed range draws nothing, so an effect with fixed settings leaves the shared generator alone.
float Sample(const ParticleEffect::Range& r) { return r.min == r.max ? r.min : Random::Range(r.min, r.max); }

// Equal slices of height on a sphere have equal area, so a uniform z favours no direction. With z
// = 0.6 the ring radius is 0.8; the max keeps rounding from passing a negative to sqrt.
glm::vec3 RandomDirection() {
    const float z = Random::Range(-1.0f, 1.0f);
    const float a = Random::Range(0.0f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}
}  // namespace

// A NaN duration fails the comparison too. A maxParticles of zero passes: the effect plays but
// emits nothing.
bool ParticleEffect::CheckSettings(const char* outcome) const {
    if (duration > 0.0f && maxParticles >= 0) return true;
    Log::Debug("ParticleEffect on \"" + gameObject().name + "\": duration must be positive and maxParticles not " +
               "negative (duration " + std::to_string(duration) + ", maxParticles " + std::to_string(maxParticles) +
               "); " + outcome);
    return false;
}

// The settings check must come before the reserve, since a negative maxParticles would turn into a
// huge size_t. The event fires last, so a listener sees the new cycle running and may stop it.
void ParticleEffect::Play() {
    if (emitting_ || !CheckSettings("not played")) return;
    particles_.reserve(static_cast<size_t>(maxParticles));
    emitting_ = true;
    cycleTime_ = 0.0f;
    rateCarry_ = 0.0f;
    onPlay.Invoke();
}

void ParticleEffect::Stop(bool clear) {
    emitting_ = false;
    if (clear) Clear();
}

void ParticleEffect::Clear() { particles_.clear(); }

glm::vec3 ParticleEffect::WorldPosition(const Particle& p) const {
    return simulationSpace == Space::World ? p.position : transform().TransformPoint(p.position);
}

// Room for every particle while the scene is built, so a first burst mid-race takes no memory.
void ParticleEffect::Awake() {
    if (maxParticles > 0) particles_.reserve(static_cast<size_t>(maxParticles));
}

void ParticleEffect::OnEnable() {
    if (playOnAwake) Play();
}

// An inactive effect is not simulated; leftovers frozen mid-air would show when a pooled copy
// comes back somewhere else.
void ParticleEffect::OnDisable() { Stop(true); }

void ParticleEffect::LateUpdate() { Simulate(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleEffect::Simulate(float seconds) {
    // Written as a negation so NaN is refused along with zero, the step of a stopped clock.
    if (!(seconds > 0.0f)) return;
    Age(seconds);
    // Settings changed while playing; a cycle of no length would never end.
    if (emitting_ && !CheckSettings("emission stopped")) emitting_ = false;
    float from = cycleTime_;
    float left = seconds;
    // Splits a step that crosses the cycle's end. With duration 1, cycle time 0.9 and a step of
    // 0.3, a looping effect covers 0.9 to 1.0, then 0 to 0.2 of the next cycle.
    while (emitting_ && left > 0.0f) {
        const float to = std::min(from + left, duration);
        if (rateOverTime > 0.0f) {
            // Fractions carry over between frames: at 10 a second and 0.016 s steps, the seventh
            // frame reaches 1.12, emits one and keeps 0.12.
            rateCarry_ += rateOverTime * (to - from);
            const float whole = std::floor(rateCarry_);
            rateCarry_ -= whole;
            Emit(static_cast<int>(std::min(whole, static_cast<float>(maxParticles))));
        }
        EmitBursts(from, to, from == 0.0f);
        left -= to - from;
        cycleTime_ = to;
        if (to < duration) break;
        if (!loop) {
            emitting_ = false;
            break;
        }
        from = cycleTime_ = 0.0f;
    }
}

void ParticleEffect::Age(float seconds) {
    for (Particle& p : particles_) p.age += seconds;
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    // Local velocities are in the object's frame, so world down is turned into it; otherwise a
    // tilted effect would fall sideways.
    if (simulationSpace == Space::Local) gravity = glm::inverse(transform().rotation()) * gravity;
    for (Particle& p : particles_) {
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        // With lifetime 4 and fadeOut 0.25, alpha is full until age 3 and half at 3.5. The test
        // avoids dividing by zero.
        if (fadeOut > 0.0f)
            p.colour.w = startColour.w * std::clamp((p.lifetime - p.age) / (fadeOut * p.lifetime), 0.0f, 1.0f);
    }
}

// Each interval leaves out its start and includes its end, so a burst on a frame boundary fires
// once. Only the interval opening a cycle includes its start, for bursts at time 0.
void ParticleEffect::EmitBursts(float from, float to, bool includeFrom) {
    for (const Burst& b : bursts)
        if ((b.time > from || (includeFrom && b.time == from)) && b.time <= to && b.time < duration) Emit(b.count);
}

void ParticleEffect::Emit(int count) {
    // Negative when maxParticles was lowered below the live count; the loop then adds nothing.
    const int room = maxParticles - static_cast<int>(particles_.size());
    for (int i = 0; i < std::min(count, room); ++i) particles_.push_back(Spawn());
}

// The order of the draws is part of the result: reordering them changes what a given seed
// produces.
ParticleEffect::Particle ParticleEffect::Spawn() const {
    Particle p;
    p.lifetime = Sample(startLifetime);
    const float speed = Sample(startSpeed);
    p.size = Sample(startSize);
    p.colour = startColour;

    glm::vec3 position(0.0f);
    glm::vec3 direction(0.0f, 0.0f, 1.0f);
    switch (shape) {
        case Shape::Point: break;
        case Shape::Sphere:
            direction = RandomDirection();
            // The cube root spreads particles evenly through the volume; a draw of 0.125 lands at
            // half the radius.
            position = direction * (radius * std::cbrt(Random::value()));
            break;
        case Shape::Cone: {
            const float a = Random::Range(0.0f, glm::two_pi<float>());
            const float u = Random::value();
            const float r = radius * std::sqrt(u);
            // Further out on the disc, further off the axis, as a cone of rays from behind it.
            const float tilt = glm::radians(angle) * std::sqrt(u);
            position = {r * std::cos(a), r * std::sin(a), 0.0f};
            direction = {std::cos(a) * std::sin(tilt), std::sin(a) * std::sin(tilt), std::cos(tilt)};
            break;
        }
    }
    if (simulationSpace == Space::World) {
        p.position = transform().TransformPoint(position);
        // Only the rotation is applied, so the object's scale does not change the speed.
        p.velocity = transform().rotation() * direction * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    return p;
}

}  // namespace medley
