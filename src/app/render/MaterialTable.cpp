#include "app/render/MaterialTable.h"

#include <algorithm>

namespace medley {

int MaterialTable::Find(const Material& material) const {
    const auto at = std::find(materials_.begin(), materials_.end(), material);
    return at == materials_.end() ? -1 : static_cast<int>(at - materials_.begin());
}

bool MaterialTable::Fits(const Material* materials, int count) const {
    // A shape's own list seldom repeats a material, and counting one twice only ends a table early.
    const auto fresh = std::count_if(materials, materials + count, [&](const Material& m) { return Find(m) < 0; });
    return static_cast<int>(materials_.size() + static_cast<size_t>(fresh)) <= kSlots;
}

void MaterialTable::Place(const Material* materials, int count, float* slots) {
    for (int i = 0; i < count; ++i) {
        int at = Find(materials[i]);
        if (at < 0) {
            at = static_cast<int>(materials_.size());
            materials_.push_back(materials[i]);
        }
        slots[i] = static_cast<float>(at);
    }
}

}  // namespace medley
