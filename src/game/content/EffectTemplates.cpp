/*
 * Makes the one-shot particle objects that the object pool hands out. Each function returns a
 * callable that builds a new object under the parent it is given, so asking for a template creates
 * nothing by itself. When a template runs, it takes the shared settings from MakeEffect and then
 * adds its own burst, speeds, sizes and shape.
 */
#include "game/content/EffectTemplates.h"

#include "engine/fx/ParticleEffect.h"
#include "game/content/Palette.h"

namespace medley {

namespace {
// With looping off and a steady rate of zero, the burst entries are the only source of particles,
// and with playOnAwake off the effect waits for other code to play it.
ParticleEffect& MakeEffect(GameObject& g) {
    auto& fx = g.AddComponent<ParticleEffect>();
    fx.playOnAwake = false;
    fx.loop = false;
    fx.rateOverTime = 0.0f;
    fx.simulationSpace = ParticleEffect::Space::World;
    return fx;
}
}  // namespace

Template EffectTemplates::Burst() {
    return [](Scene& s, Transform* parent) -> GameObject& {
        GameObject& g = s.CreateObject("BonusBurst", parent);
        ParticleEffect& fx = MakeEffect(g);
        fx.duration = 0.6f;
        // All 24 particles leave at time 0, so maxParticles must stay at or above this count for
        // the burst to come out whole; here it is 32.
        fx.bursts = {{0.0f, 24}};
        fx.startLifetime = {0.5f, 0.8f};
        fx.startSpeed = {2.0f, 3.5f};
        fx.startSize = {0.08f, 0.16f};
        fx.startColour = Palette::coin;
        fx.gravityModifier = 0.6f;
        fx.shape = ParticleEffect::Shape::Sphere;
        fx.radius = 0.2f;
        fx.maxParticles = 32;
        return g;
    };
}

Template EffectTemplates::Dust() {
    return [](Scene& s, Transform* parent) -> GameObject& {
        GameObject& g = s.CreateObject("DustPuff", parent);
        ParticleEffect& fx = MakeEffect(g);
        fx.duration = 0.4f;
        fx.bursts = {{0.0f, 10}};
        fx.startLifetime = {0.4f, 0.7f};
        fx.startSpeed = {0.4f, 1.0f};
        fx.startSize = {0.15f, 0.3f};
        fx.startColour = Palette::sand;
        fx.shape = ParticleEffect::Shape::Sphere;
        fx.radius = 0.3f;
        fx.maxParticles = 16;
        return g;
    };
}

Template EffectTemplates::HeadBurst() {
    return [](Scene& s, Transform* parent) -> GameObject& {
        GameObject& g = s.CreateObject("HeadBurst", parent);
        ParticleEffect& fx = MakeEffect(g);
        fx.duration = 1.0f;
        fx.bursts = {{0.0f, 40}};
        fx.startLifetime = {0.8f, 1.2f};
        fx.startSpeed = {1.5f, 3.0f};
        fx.startSize = {0.1f, 0.2f};
        fx.startColour = Palette::skateEdge;
        fx.gravityModifier = 0.4f;
        fx.shape = ParticleEffect::Shape::Cone;
        fx.angle = 35.0f;
        fx.maxParticles = 48;
        return g;
    };
}

}  // namespace medley
