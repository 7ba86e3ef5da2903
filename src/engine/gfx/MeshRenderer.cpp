/*
 * Guards access to the material list, so that slot 0 can be read when the list is empty and a bad
 * slot is refused.
 */
#include "engine/gfx/MeshRenderer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace medley {

const Material& MeshRenderer::material() const {
    // A const renderer cannot grow its list, so all empty ones share this default.
    static const Material fallback;
    return materials_.empty() ? fallback : materials_.front();
}

Material& MeshRenderer::material() {
    // Writing needs a slot of its own, so an empty list gains one here and stops being empty.
    if (materials_.empty()) materials_.emplace_back();
    return materials_.front();
}

void MeshRenderer::SetMaterial(int slot, const Material& material) {
    if (slot < 0 || slot >= static_cast<int>(materials_.size())) {
        Log::Debug("MeshRenderer.SetMaterial: slot " + std::to_string(slot) + " is outside the " +
                   std::to_string(materials_.size()) + " materials of " + gameObject().name);
        return;
    }
    materials_[static_cast<size_t>(slot)] = material;
}

}  // namespace medley
