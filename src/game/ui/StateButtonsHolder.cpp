/*
 * Moves the selection: the former button gets its inactive sprite and scale 1 back, while a
 * repeated press of the selected one skips that.
 */
#include "game/ui/StateButtonsHolder.h"

#include "engine/core/Transform.h"
#include "game/ui/StattePressButton.h"

namespace medley {

void StateButtonsHolder::DeactivateLastBG(StattePressButton& newob) {
    if (lastBGActivated && lastBGActivated.get() != &newob) {
        lastBGActivated->DeactivateSprite();
        lastBGActivated->transform().SetLocalScale(glm::vec3(1.0f));
    }
    lastBGActivated = &newob;
    newob.AcivateSprite();
}

}  // namespace medley
