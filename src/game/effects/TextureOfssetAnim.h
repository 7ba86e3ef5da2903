#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace medley {

class MeshRenderer;

// Scrolls the texture of a renderer's first material at a steady rate, on scaled time. The
// offset keeps growing; the texture repeats, so it never needs wrapping.
class TextureOfssetAnim : public Component {
public:
    glm::vec2 speed{0.0f};  // texture units a second
    // Taken from its own object when not set.
    Ref<MeshRenderer> meshRenderer;
    // The offset so far.
    glm::vec2 currentSpeed{0.0f};

    void Awake() override;
    void Update() override;
};

}  // namespace medley
