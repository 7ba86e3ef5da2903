#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiDrawItem.h"

namespace medley {

// How much of the screen the UI is sure to paint over with solid colour, so the world pass can
// leave those pixels unshaded: the rows from the bottom edge up under a plain opaque rectangle
// that spans the whole width (the banner's strip).
class UiCover {
public:
    // In screen pixels from the bottom; 0 when nothing covers the bottom edge.
    static float BottomRows(const std::vector<UiDrawItem>& items, glm::vec2 screen);
};

}  // namespace medley
