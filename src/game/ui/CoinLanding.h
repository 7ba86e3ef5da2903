#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace medley {

class PayoutTally;

// On one coin of the payout's burst: tells the tally once the coin has shrunk into the counter
// (or is gone before it could).
class CoinLanding : public Component {
public:
    Ref<PayoutTally> tally;

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Land();

    bool landed_ = false;
};

}  // namespace medley
