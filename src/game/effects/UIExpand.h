#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace medley {

// Grows its element from the size it has when enabled to toSize and back, each over duration,
// then rests for delay, for ever, on real time. Disabled mid-way it keeps the size it had, and
// the next enabling grows from there.
class UIExpand : public Component {
public:
    // Scene settings.
    float duration = 0.0f;
    float delay = 0.0f;
    glm::vec3 toSize{0.0f};

    void OnEnable() override;

    SequenceId rotine;

private:
    Sequence Breathe();

    float pause_ = 0.0f;
};

}  // namespace medley
