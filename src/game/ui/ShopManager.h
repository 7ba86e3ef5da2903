#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/ui/ShopUpgradeItems.h"

namespace medley {

class CanvasGroup;
class GameObject;
class ParticleEffect;
class ShopButton;
class TweenAnimation;

// The upgrade shop: its panel, its buttons, the burst where a purchase happened, the shake of the
// HUD coin counter that says "too few coins", and its own copy of the balance for the buttons'
// affordability checks.
class ShopManager : public Component {
public:
    static inline Ref<ShopManager> instance;

    static constexpr float kCloseSeconds = 0.5f;

    // Scene settings.
    Ref<CanvasGroup> shopPanelHolder;
    std::vector<Ref<ShopButton>> shopButtons;
    Ref<ParticleEffect> shopParticles;
    // Set up in the scene on the coin counter; code only restarts it.
    Ref<TweenAnimation> shakeMoneyHolder;

    int currentCoinsAmount = 0;

    void Awake() override;
    void Start() override;

    void UpdateCoinsAmountAndRefresh(int value);
    void UpdateCoinsAmount(int value) { currentCoinsAmount = value; }
    void RefreshStore();
    void OnShopButtonPressed();
    void OnExitShopButtonPressed();
    void OnUpgradeButtonPressed(ShopUpgradeItems value, int level);
    void PlayParticlesAt(GameObject& trans);
    void ShakeMoneyHolder();

private:
    Sequence CloseShop();
};

}  // namespace medley
