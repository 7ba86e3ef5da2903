#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace medley {

class Body;

// Keeps a dynamic body afloat: below waterLevel + floatHeight it is pushed up against gravity,
// the harder the deeper it sits, damped by its upward speed, plus an optional random shove each
// physics step so it never quite settles.
class FloatBoat : public Component {
public:
    // Taken from its own object when not set.
    Ref<Body> rg;
    float waterLevel = 1.0f;
    float floatHeight = 0.5f;
    float bounceDamp = 0.05f;
    // Lowest (x) and highest (y) random shove, in gravities.
    glm::vec2 randomRange{0.0f};
    // The push of the last physics step, in gravities.
    float forceFactor = 0.0f;

    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace medley
