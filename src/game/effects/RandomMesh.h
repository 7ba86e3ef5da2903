#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/gfx/PrimitiveMesh.h"

namespace medley {

// Gives the mesh renderer on its object one of a list of shapes, picked at random on the first
// frame. The list must not be empty.
class RandomMesh : public Component {
public:
    std::vector<PrimitiveMesh> meshes;

    void Update() override;

private:
    bool picked_ = false;
};

}  // namespace medley
