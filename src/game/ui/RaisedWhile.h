#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace medley {

class Canvas;

// Lifts a UI subtree with a canvas of its own over the rest of its screen while any of `panels`
// is open (and `unless` is not), and keeps it under the rest otherwise: the coin counter stays
// bright over the dim of a panel that pays or spends coins, and goes under every other panel's.
class RaisedWhile : public Component {
public:
    static constexpr int kRaised = 1;
    static constexpr int kLowered = -1;

    std::vector<Ref<GameObject>> panels;
    Ref<GameObject> unless;

    void Awake() override;
    void LateUpdate() override;

private:
    Ref<Canvas> canvas_;
};

}  // namespace medley
