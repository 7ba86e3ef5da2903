#pragma once
#include "engine/core/Component.h"

namespace medley {

// Turns its object to face the main camera after every frame's moves, upright.
class BillBoard : public Component {
public:
    // The main camera's object, found on the first frame.
    Ref<GameObject> mainCAmera;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace medley
