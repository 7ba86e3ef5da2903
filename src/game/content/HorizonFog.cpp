/*
 * Switches on the scene-wide fog from this component's distances.
 */
#include "game/content/HorizonFog.h"

#include "engine/gfx/RenderSettings.h"

namespace medley {

void HorizonFog::Start() {
    RenderSettings::fog = true;
    // Copied once, so the skybox must be chosen before this runs.
    RenderSettings::fogColor = RenderSettings::skybox.horizonColor;
    RenderSettings::fogStart = start;
    RenderSettings::fogEnd = end;
}

}  // namespace medley
