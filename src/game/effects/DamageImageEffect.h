#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace medley {

class Image;

// A full-screen tint that flashes up and back, each half over duration of game time (or real time): the damage
// pair for a bad action, the gold pair for a win. Ends at the pair's first (clear) colour.
class DamageImageEffect : public Component {
public:
    // Scene settings.
    float duration = 0.2f;
    // The own image when not set.
    Ref<Image> myimage;
    glm::vec4 myColor{1.0f};
    glm::vec4 colorTranspaarent{1.0f, 1.0f, 1.0f, 0.0f};
    glm::vec4 myColor2{1.0f};
    glm::vec4 colorTranspaarent2{1.0f, 1.0f, 1.0f, 0.0f};
    // Flashes on the real clock, while the game clock is stopped too.
    bool unscaledTime = false;

    // The flash's clock, shared by every running flash.
    float currentTime = 0.0f;

    void Start() override;

    void DamageEffect();
    void GoldEffect();

private:
    void Flash(glm::vec4 first, glm::vec4 second);
    Sequence Blend(glm::vec4 first, glm::vec4 second);
};

}  // namespace medley
