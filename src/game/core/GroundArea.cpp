/*
 * Shows or hides the third lane, and does nothing for an area without one.
 */
#include "game/core/GroundArea.h"

namespace medley {

void GroundArea::SetThirdPartState(bool value) {
    if (thirdPart) thirdPart->SetActive(value);
}

}  // namespace medley
