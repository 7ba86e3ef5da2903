#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace medley {

// Clicked when the pointer goes down on it and comes up over it again, while interactable.
// Clicks are delivered at the start of the frame, before any FixedUpdate or Update.
class Button : public Selectable {
public:
    UiEvent<> onClick;
};

}  // namespace medley
