#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace medley {

class ScenerySystem;

// A block of spectators that a front-end draws as many small figures at once: `rows` rows of
// `columns` seats, the first row's feet at the object's origin, seats `spacing.x` apart along local
// +z, each row `spacing.y` further along local +x and `rise` higher. Figures face local -x. Who
// sits where, their colours and their sway follow from `seed` alone: the crowd draws nothing from
// the shared random generator.
class CrowdStand : public Component {
public:
    ~CrowdStand() override;

    int rows = 1;
    int columns = 1;
    glm::vec2 spacing{0.55f, 0.6f};
    float rise = 0.4f;
    float fill = 0.85f;  // the share of seats taken
    std::uint32_t seed = 1;
    // 0: seated, swaying; 1: on their feet, waving.
    float cheer = 0.0f;

    // The local box the figures stay inside, standing and waving included.
    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;
    int seats() const { return rows > 0 && columns > 0 ? rows * columns : 0; }

    void Awake() override;

private:
    ScenerySystem* system_ = nullptr;
};

}  // namespace medley
