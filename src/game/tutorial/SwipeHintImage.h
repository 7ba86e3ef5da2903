#pragma once
#include "engine/core/Component.h"

namespace medley {

class RectTransform;

// The hint hand. For now it only records where it was asked to point.
class SwipeHintImage : public Component {
public:
    static inline Ref<SwipeHintImage> instance;

    void Awake() override {
        if (!instance) instance = this;
    }

    void ChangeHandPos(RectTransform& target) { pointingAt = &target; }
    void StopHand() { pointingAt = nullptr; }

    RectTransform* pointingAt = nullptr;
};

}  // namespace medley
