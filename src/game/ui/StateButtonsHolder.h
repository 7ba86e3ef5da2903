#pragma once
#include "engine/core/Component.h"

namespace medley {

class StattePressButton;

// The row of state buttons; keeps at most one of them shown as selected.
class StateButtonsHolder : public Component {
public:
    Ref<StattePressButton> lastBGActivated;

    void DeactivateLastBG(StattePressButton& newob);
};

}  // namespace medley
