#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"

namespace medley {

class ParticleEffect;
class PlayerRefrences;

// The primitive figure every racer wears, and the effects they share.
class RacerFigure {
public:
    // Where the legs meet the body, above the feet; the torso bends about it.
    static constexpr float kHipHeight = 0.36f;

    // What tells one racer's figure from another's.
    struct Kit {
        glm::vec4 colour;            // torso, legs and running kit
        std::string materialPrefix;  // materials are "<prefix>Body", "<prefix>RunKit", "<prefix>JumpKit"
        glm::vec4 capColour;
        // Built on the torso, right after its body, in the torso's space: its origin is the hips,
        // kHipHeight above the feet, so what is built there bends with the body.
        std::function<void(Scene&, Transform&)> onTorso{};
    };

    // The body's look in the jumping states: a deeper shade of the racer's own colour, so racers stay
    // told apart in the air.
    static constexpr glm::vec4 JumpKit(const glm::vec4& colour) {
        return {colour.x * 0.85f, colour.y * 0.85f, colour.z * 0.85f, colour.w};
    }
    // A "Figure" under root with its outfit, animator and the pose that follows it; a waiting racer
    // wears only its running gear.
    static PlayerRefrences& Build(Scene& s, Transform& root, const Kit& kit);
    // An idle effect at a local position, started by the racer's states.
    static ParticleEffect& Effect(Scene& s, Transform& root, const char* name, const glm::vec3& at, bool loop);
    // The spray thrown up while swimming.
    static ParticleEffect& SwimSpray(Scene& s, Transform& root);
};

}  // namespace medley
