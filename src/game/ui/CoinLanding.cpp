#include "game/ui/CoinLanding.h"

#include "game/ui/PayoutTally.h"

namespace medley {

namespace {
// The hop ends with the coin scaled to nothing; this close to it the coin is in the counter.
constexpr float kLandedScale = 0.05f;
}  // namespace

void CoinLanding::LateUpdate() {
    if (transform().localScale().x <= kLandedScale) Land();
}

void CoinLanding::OnDestroy() { Land(); }

void CoinLanding::Land() {
    if (landed_) return;
    landed_ = true;
    if (tally) tally->Land();
}

}  // namespace medley
