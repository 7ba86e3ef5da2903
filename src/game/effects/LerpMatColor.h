#pragma once
#include "engine/core/Component.h"

namespace medley {

// Fades its object's mesh in from clear black to white over 0.4 s of game time whenever the
// object is enabled.
class LerpMatColor : public Component {
public:
    static constexpr float kFadeSeconds = 0.4f;

    void OnEnable() override;

private:
    Sequence FadeIn();
};

}  // namespace medley
