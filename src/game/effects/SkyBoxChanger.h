#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/gfx/SkyMaterial.h"

namespace medley {

// Sets the scene's sky to one of a list, picked at random on the first frame, so each load of
// the scene may show another. The list must not be empty.
class SkyBoxChanger : public Component {
public:
    std::vector<SkyMaterial> skyboxMats;

    void Update() override;

private:
    bool picked_ = false;
};

}  // namespace medley
