#pragma once
#include "engine/core/Component.h"

namespace medley {

// Takes its coin away once a burst's spawning and flying time have passed since its first frame.
class DestroyMeAfter : public Component {
public:
    static constexpr const char* kDestroyOperation = "DestroyMe";

    DestroyMeAfter();

    void Start() override;
};

}  // namespace medley
