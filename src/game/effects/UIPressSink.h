#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace medley {

class RectTransform;
class Selectable;

// A raised button's face sinks onto its lip while a finger holds the button down, and rises again
// when it lets go: the press is felt before the click lands.
class UIPressSink : public Component {
public:
    Ref<Selectable> button;
    Ref<RectTransform> face;
    float depth = 0.0f;

    void LateUpdate() override;
    void OnDisable() override;

private:
    void Sink(bool down);

    bool down_ = false;
};

}  // namespace medley
