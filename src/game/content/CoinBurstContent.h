#pragma once

namespace medley {

class CoinsCollectSpawner;
class PayoutTally;
class RectTransform;
class Scene;
class Transform;
class UIManager;

// The win panel's payout burst: spinning coins out of the panel's coin icon that hop to the HUD's
// coin counter. `holder` (kept inactive) carries the burst; the coins go under `parent`, which
// must also hold `start`. Each coin tells `tally` (when given) as it lands.
class CoinBurstContent {
public:
    static CoinsCollectSpawner& Add(Scene& scene, RectTransform& holder, Transform& parent, RectTransform& start,
                                    const UIManager& ui, PayoutTally* tally = nullptr);
};

}  // namespace medley
