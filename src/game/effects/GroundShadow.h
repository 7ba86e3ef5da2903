#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace medley {

// A flat round shadow (and, for the player, its marker ring) that stays on the ground under its
// parent while the parent is carried through the air, shrinking as it rises. The ground is where
// the parent last stood: it follows the parent down at once and up only when the parent is put
// somewhere new in one step (a podium step), never while a jump lifts it. Only looks.
class GroundShadow : public Component {
public:
    // How far above the ground the disc lies, against fighting with it for depth.
    float lift = 0.012f;
    // Height above the ground at which the disc has shrunk to its smallest.
    float fadeHeight = 1.2f;
    // Its size there, as a share of its size on the ground.
    float smallest = 0.55f;
    // A rise larger than this in one frame is a move, not a jump.
    float moveStep = 0.2f;

    void Start() override;
    void LateUpdate() override;

private:
    void Place();

    float ground_ = 0.0f;
    float lastY_ = 0.0f;
    glm::vec3 size_{1.0f};
};

}  // namespace medley
