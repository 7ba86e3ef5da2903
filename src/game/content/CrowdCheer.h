#pragma once
#include "engine/core/Component.h"

namespace medley {

// Brings every crowd in the scene to its feet, waving, once the player has crossed the line first,
// and keeps them up until the scene reloads; before that they sit and sway.
class CrowdCheer : public Component {
public:
    // Seconds from seated to every spectator up.
    float riseSeconds = 1.2f;

    void Update() override;

private:
    bool raceSeen_ = false;
    bool cheering_ = false;
    float cheer_ = 0.0f;
};

}  // namespace medley
