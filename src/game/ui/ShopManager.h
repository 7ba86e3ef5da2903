#pragma once
#include "engine/core/Component.h"

namespace medley {

// The upgrade shop. For now only its copy of the balance; buying comes with the shop panel.
class ShopManager : public Component {
public:
    static inline Ref<ShopManager> instance;

    void Awake() override {
        if (!instance) instance = this;
    }

    void UpdateCoinsAmountAndRefresh(int amount) { coins = amount; }
    void UpdateCoinsAmount(int amount) { coins = amount; }

    int coins = 0;
};

}  // namespace medley
