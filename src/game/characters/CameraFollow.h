#pragma once
#include "engine/core/Component.h"

namespace medley {

// The race camera. For now it only knows whether the race view was asked for; following comes
// with the camera rig.
class CameraFollow : public Component {
public:
    static inline Ref<CameraFollow> instance;

    void Awake() override {
        if (!instance) instance = this;
    }

    void GotoGameView() { inGameView = true; }
    void RecalculateOffset() {}

    bool inGameView = false;
};

}  // namespace medley
