#pragma once
#include "engine/core/Scene.h"

namespace medley {

// The pooled effects: pool 0 the burst at each bonus point, 1 the dust puff, 2 the burst over the
// winner's head.
class EffectTemplates {
public:
    static Template Burst();
    static Template Dust();
    static Template HeadBurst();
};

}  // namespace medley
