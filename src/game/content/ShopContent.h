#pragma once
#include <string>

#include "engine/core/Scene.h"
#include "game/ui/ShopUpgradeItems.h"

namespace medley {

class Button;
class Multiplier_ShopButton;
class ShopButton;
class ShopManager;
class TweenAnimation;

// The shop's scene content at the 720x1280 reference: the main menu's "shop" button, the hidden
// shop panel (a card over a dimmed backdrop that leaves the coin counter clear, its upgrade rows,
// the "shop-exit" button and the purchase burst) and the coin counter's shake. The scene offers
// the multiplier upgrade only; the card has room for a second row.
class ShopContent {
public:
    static constexpr const char* kMultiplierSaveId = "MaxMultiplierLevel";
    static constexpr int kMultiplierMaxLevel = 10;
    static constexpr float kRowHeight = 200.0f;

    // Above the main menu's card, clear of the start button, the coin counter and the corners.
    static Button& AddShopButton(Scene& scene, Transform& menu, ShopManager& shop);
    // Under the input blocker in the canvas order, so the blocker covers it during a purchase.
    static void AddShopPanel(Scene& scene, Transform& canvas, ShopManager& shop);
    // An upgrade row named "upgrade:" + saveId below the panel's rows so far, added to the shop's
    // buttons. pips: one per level the row can still buy.
    static ShopButton& AddUpgrade(Scene& scene, ShopManager& shop, ShopUpgradeItems item, const std::string& saveId,
                                  int maxLevel, int pips);
    static Multiplier_ShopButton& AddMultiplierUpgrade(Scene& scene, ShopManager& shop, const std::string& saveId,
                                                       int maxLevel);
    // The shake of the coin counter when a press finds too few coins.
    static TweenAnimation& AddMoneyShake(GameObject& counter, ShopManager& shop);
};

}  // namespace medley
