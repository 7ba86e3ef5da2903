#include "game/effects/SkyBoxChanger.h"

#include "engine/gfx/RenderSettings.h"
#include "game/effects/RandomPick.h"

namespace medley {

// Picks in the first Update, after every Start of the frame has drawn (see RandomAnimatorController).
void SkyBoxChanger::Update() {
    if (picked_) return;
    picked_ = true;
    if (const SkyMaterial* sky = PickRandom(skyboxMats, *this, "skyboxMats")) RenderSettings::skybox = *sky;
}

}  // namespace medley
