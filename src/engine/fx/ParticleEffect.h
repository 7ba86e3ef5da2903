#pragma once
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace medley {

class Sprite;

// A particle emitter and its live particles, simulated in scaled time once a frame (LateUpdate)
// so that a Play from an Update hook or a sequence emits the same frame. It only models the
// particles; a front-end draws them. Every random draw comes from the shared generator, so a seed
// gives the same particles on every run.
class ParticleEffect : public Component {
public:
    enum class Shape { Point, Sphere, Cone };
    enum class Space { Local, World };

    struct Range {
        float min = 1.0f;
        float max = 1.0f;
    };
    struct Burst {
        float time = 0.0f;  // seconds into the cycle
        int count = 0;
    };
    struct Particle {
        glm::vec3 position{0.0f};  // in the effect's simulation space
        glm::vec3 velocity{0.0f};
        float size = 1.0f;
        glm::vec4 colour{1.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    static constexpr float kGravity = 9.81f;

    // One cycle of emission; a looping effect starts the next at once.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float rateOverTime = 10.0f;  // particles a second
    std::vector<Burst> bursts;
    Range startLifetime{5.0f, 5.0f};
    Range startSpeed{5.0f, 5.0f};
    Range startSize{1.0f, 1.0f};
    glm::vec4 startColour{1.0f};
    float gravityModifier = 0.0f;
    // Point: from the origin along the object's forward axis. Sphere: from inside the radius,
    // outwards. Cone: from a disc of the radius, spreading up to the angle (degrees) off forward.
    Shape shape = Shape::Cone;
    float radius = 1.0f;
    float angle = 25.0f;
    // Local particles move with the object; world ones stay where they were emitted.
    Space simulationSpace = Space::Local;
    // Emission beyond this many live particles is dropped.
    int maxParticles = 1000;
    // The last part of each particle's life, as a share of it, over which its alpha fades to 0.
    float fadeOut = 0.0f;
    // Under a canvas each particle shows this picture, tinted by its colour, instead of a soft disc.
    std::shared_ptr<const Sprite> sprite;
    // Simulated on the real clock, so it plays on while the game clock is stopped.
    bool unscaledTime = false;
    // Called each time Play starts a cycle: scene wiring hangs what goes with the effect on it.
    UiEvent<> onPlay;

    // Starts a new cycle unless one is still emitting. Live particles are kept.
    void Play();
    // Ends emission; live particles run out their lifetime unless cleared.
    void Stop(bool clear = false);
    void Clear();
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    // Seconds into the current cycle.
    float time() const { return cycleTime_; }

    std::span<const Particle> particles() const { return particles_; }
    glm::vec3 WorldPosition(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // Logs what is wrong, ending with the outcome, when the settings cannot run.
    bool CheckSettings(const char* outcome) const;
    void Simulate(float seconds);
    void Age(float seconds);
    void EmitBursts(float from, float to, bool includeFrom);
    void Emit(int count);
    Particle Spawn() const;

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float rateCarry_ = 0.0f;
};

}  // namespace medley
