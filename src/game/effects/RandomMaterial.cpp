#include "game/effects/RandomMaterial.h"

#include "engine/gfx/MeshRenderer.h"
#include "game/effects/RandomPick.h"

namespace medley {

// Picks in the first Update, after every Start of the frame has drawn (see RandomAnimatorController).
void RandomMaterial::Update() {
    if (picked_) return;
    picked_ = true;
    auto* renderer = GetComponent<MeshRenderer>();
    if (const Material* m = PickRandom(materials, *this, "materials"); m && renderer) renderer->SetMaterial(0, *m);
}

}  // namespace medley
