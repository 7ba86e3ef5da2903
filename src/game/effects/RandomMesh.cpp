#include "game/effects/RandomMesh.h"

#include "engine/gfx/MeshRenderer.h"
#include "game/effects/RandomPick.h"

namespace medley {

// Picks in the first Update, after every Start of the frame has drawn (see RandomAnimatorController).
void RandomMesh::Update() {
    if (picked_) return;
    picked_ = true;
    auto* renderer = GetComponent<MeshRenderer>();
    if (const PrimitiveMesh* mesh = PickRandom(meshes, *this, "meshes"); mesh && renderer) renderer->mesh = *mesh;
}

}  // namespace medley
