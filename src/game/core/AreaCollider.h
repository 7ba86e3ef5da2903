#pragma once
#include "engine/core/Component.h"
#include "game/core/GroundArea.h"

namespace medley {

// On an area's "area" trigger volume: tells an entering racer which area it is in.
class AreaCollider : public Component {
public:
    Ref<GroundArea> area;

    void OnColliderEntered() {
        if (area) area->OnPlayerEnterArea();
    }
};

}  // namespace medley
