#pragma once
#include "engine/core/Component.h"

namespace medley {

// The HUD. For now it keeps what it was last told to show; the panels and labels come with the
// HUD itself.
class UIManager : public Component {
public:
    static inline Ref<UIManager> instance;

    void Awake() override {
        if (!instance) instance = this;
    }

    void UpdateCoinsAmount(int amount) { shownCoins = amount; }
    void UpdateLevelNumber(int level) { shownLevel = level; }

    int shownCoins = 0;
    int shownLevel = 0;
};

}  // namespace medley
