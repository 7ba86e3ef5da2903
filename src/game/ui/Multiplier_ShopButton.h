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
    // Only a damaged or edited store holds a level below the default or above maxLevel; it reads
    // as the nearest of the two, reported once.
    int ReadLevel() const override;

protected:
    int DefaultLevel() const override { return kDefaultLevel; }
    int PriceOf(int level) const override { return Price(level); }

private:
    mutable bool reportedStoredLevel_ = false;
};

}  // namespace medley
