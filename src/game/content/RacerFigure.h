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
    // What tells one racer's figure from another's.
    struct Kit {
        glm::vec4 colour;            // torso, legs and running kit
        std::string materialPrefix;  // materials are "<prefix>Body", "<prefix>RunKit", "<prefix>JumpKit"
        glm::vec4 capColour;
        // Built on the figure right after the torso, so the figure's children keep their order.
        std::function<void(Scene&, Transform&)> onTorso{};
    };

    // A "Figure" under root with its outfit and animator; a waiting racer wears only its running gear.
    static PlayerRefrences& Build(Scene& s, Transform& root, const Kit& kit);
    // An idle effect at a local position, started by the racer's states.
    static ParticleEffect& Effect(Scene& s, Transform& root, const char* name, const glm::vec3& at, bool loop);
    // The spray thrown up while swimming.
    static ParticleEffect& SwimSpray(Scene& s, Transform& root);
};

}  // namespace medley
