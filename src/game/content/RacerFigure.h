#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/gfx/Material.h"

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
        glm::vec4 colour;            // shirt, shorts, swim cap and helmet
        std::string materialPrefix;  // materials are "<prefix>Body", "<prefix>RunKit", "<prefix>JumpKit"
        glm::vec4 skin;
        glm::vec4 hair;
        // Built on the torso, right after its body, in the torso's space: its origin is the hips,
        // kHipHeight above the feet, so what is built there bends with the body.
        std::function<void(Scene&, Transform&)> onTorso{};
    };

    // The body's look in the jumping states: a deeper shade of the racer's own colour, so racers stay
    // told apart in the air.
    static constexpr glm::vec4 JumpKit(const glm::vec4& colour) { return Shade(colour, 0.85f); }
    // A colour darkened by a factor, its alpha kept.
    static constexpr glm::vec4 Shade(const glm::vec4& colour, float k) {
        return {colour.x * k, colour.y * k, colour.z * k, colour.w};
    }
    // A shade of a colour lit a little from within, so a racer seen from its shaded side (the
    // menu looks at them against the sun) keeps its colour instead of going muddy.
    static Material Lit(const std::string& name, const glm::vec4& colour);
    // A "Figure" under root with its outfit, animator and the pose that follows it; a waiting racer
    // wears only its running gear. One head in every state: hair, under a swim cap in the water and
    // a helmet on the board; only the skateboard is ever held.
    static PlayerRefrences& Build(Scene& s, Transform& root, const Kit& kit);
    // The head's pivot of a figure Build made, which the pose moves.
    static GameObject& Head(const PlayerRefrences& outfit);
    // An idle effect at a local position, started by the racer's states.
    static ParticleEffect& Effect(Scene& s, Transform& root, const char* name, const glm::vec3& at, bool loop);
    // The round shadow on the ground under a racer; with `ring`, the player's marker instead: a
    // spot of that colour with a white edge.
    static GameObject& Shadow(Scene& s, Transform& root, const glm::vec4* ring);
    // The spray thrown up while swimming.
    static ParticleEffect& SwimSpray(Scene& s, Transform& root);
};

}  // namespace medley
