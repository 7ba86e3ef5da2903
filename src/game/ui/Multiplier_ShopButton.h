#pragma once
#include "game/ui/ShopButton.h"

namespace medley {

// The upgrade of the race's highest multiplier: it starts at level 5, has its own price rule, and
// every refresh hands its level to the race control as the new cap.
class Multiplier_ShopButton : public ShopButton {
public:
    static constexpr int kDefaultLevel = 5;
    static int Price(int level);

    void Awake() override;
    void RefreshPrices() override;
    void SetShopItemEffect() override;

protected:
    int DefaultLevel() const override { return kDefaultLevel; }
    int PriceOf(int level) const override { return Price(level); }
};

}  // namespace medley
