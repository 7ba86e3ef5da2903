#pragma once
#include "engine/core/Component.h"

namespace medley {

// Haze towards the horizon in the colour of the level's sky there, so the far track and stands
// fade into the sky before the front-end stops drawing them. Set on the first frame, once the sky
// has been picked.
class HorizonFog : public Component {
public:
    float start = 45.0f;
    float end = 120.0f;

    void Start() override;
};

}  // namespace medley
