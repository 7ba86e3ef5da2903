#pragma once
#include <vector>

#include "engine/gfx/Material.h"

namespace medley {

// The materials one lit draw can colour with: the lit program's table of kSlots colours and glows,
// each material held once, so shapes of many colours share one draw. Each vertex names its entry.
class MaterialTable {
public:
    // uColors and uGlows in the lit shader hold this many.
    static constexpr int kSlots = 64;

    // Whether these would still fit alongside what is held.
    bool Fits(const Material* materials, int count) const;
    // The entry of each of these, added where new, into slots; only after Fits.
    void Place(const Material* materials, int count, float* slots);
    const std::vector<Material>& materials() const { return materials_; }
    bool empty() const { return materials_.empty(); }
    void Clear() { materials_.clear(); }

private:
    int Find(const Material& material) const;
    std::vector<Material> materials_;
};

}  // namespace medley
