#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/gfx/Material.h"

namespace medley {

// Gives the mesh renderer on its object one of a list of materials, picked at random on the
// first frame. The list must not be empty.
class RandomMaterial : public Component {
public:
    std::vector<Material> materials;

    void Update() override;

private:
    bool picked_ = false;
};

}  // namespace medley
