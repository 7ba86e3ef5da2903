#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace medley {

class CanvasGroup;

// Shows a UI subtree that lives outside another object as if it were inside it: through the
// CanvasGroup on the same object, the subtree is drawn and reached by a finger only while `holder`
// is active. Once the holder has been shown and hidden again its controls take no press either,
// keys included. Hiding by the group keeps the subtree's own objects live, so what runs on them
// (first frames, presses made by the game itself) is untouched.
class ShownWith : public Component {
public:
    Ref<GameObject> holder;

    void Start() override { Sync(); }
    void LateUpdate() override { Sync(); }

private:
    void Sync();

    Ref<CanvasGroup> group_;
    bool shownOnce_ = false;
};

}  // namespace medley
