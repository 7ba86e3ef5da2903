#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/PrimitiveMesh.h"

namespace medley {

// Draws one primitive shape at its object's transform with a list of materials. With N materials
// the shape is cut into N equal bands up its own height (y; z for the flat Plane), slot 0 at the
// foot: two materials on a torso are its lower and upper half, so swapping slot 1 recolours the
// top. Front-ends draw the first 8 slots.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveMesh shape, Material look = {}) : mesh(shape), materials_{std::move(look)} {}

    PrimitiveMesh mesh = PrimitiveMesh::Box;
    bool visible = true;

    // This renderer's own copies.
    std::vector<Material>& materials() { return materials_; }
    const std::vector<Material>& materials() const { return materials_; }
    void SetMaterials(std::vector<Material> materials) { materials_ = std::move(materials); }

    // Slot 0; a default material when the list is empty.
    const Material& material() const;
    Material& material();
    // Logs and changes nothing when slot is outside the list.
    void SetMaterial(int slot, const Material& material);

    // What a front-end draws: visible, enabled and on a live object.
    bool isDrawn() const { return visible && isActiveAndEnabled(); }

private:
    std::vector<Material> materials_{Material{}};
};

}  // namespace medley
