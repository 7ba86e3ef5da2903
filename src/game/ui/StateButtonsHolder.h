#pragma once
#include "engine/core/Component.h"

namespace medley {

class StattePressButton;

// The row of state buttons; remembers which one is shown as selected.
class StateButtonsHolder : public Component {
public:
    Ref<StattePressButton> lastBGActivated;
};

}  // namespace medley
