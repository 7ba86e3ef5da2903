#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace medley {

class CanvasGroup;

// Hides a UI subtree, through the CanvasGroup on its object, while any of `panels` is open, so a
// card opened over it is the only thing on the screen that asks for a press.
class HiddenWhile : public Component {
public:
    std::vector<Ref<GameObject>> panels;

    void LateUpdate() override;

private:
    Ref<CanvasGroup> group_;
};

}  // namespace medley
