#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/ui/ShopUpgradeItems.h"

namespace medley {

class Button;
class GameObject;
class Image;
class Sprite;
class Text;

// One upgrade of the shop panel: its level lives in the store under saveId, it shows the price of
// the next level and a row of level pips, and it buys through the game manager. Once full it
// stays full and cannot be pressed.
class ShopButton : public Component {
public:
    static constexpr int kDefaultLevel = 1;
    // The price of going from level to level + 1.
    static int Price(int level);

    // Scene settings.
    Ref<Text> priceText;
    Ref<GameObject> fullTextObject;
    std::shared_ptr<const Sprite> onSprite;
    // The pips carry it in the scene; code never sets it.
    std::shared_ptr<const Sprite> offSprite;
    std::vector<Ref<Image>> upgradeImages;
    ShopUpgradeItems shopItem = ShopUpgradeItems::runSpeed;
    std::string saveId;
    int maxLevel = 5;

    int currentLevel = 1;
    Ref<Button> myBtn;
    Ref<Image> myImage;
    int currentPrice = 0;
    bool awakCalled = false;
    // The last affordability check found too few coins.
    bool callShakeMoney = false;

    // Runs on the button's first activation: the panel is inactive when the scene loads.
    void Awake() override;
    virtual void RefreshPrices();
    virtual void CheckShopButtonActive(int count);
    virtual void SetShopItemEffect() {}

    // The UI button's click handler.
    void OnShopButtonPressed();
    void PurchaceCompleted();
    // The level stored under saveId; the button's default when there is none.
    virtual int ReadLevel() const;

protected:
    // This kind of button's level default and price rule.
    virtual int DefaultLevel() const { return kDefaultLevel; }
    virtual int PriceOf(int level) const { return Price(level); }

    void TakeOwnParts();
    // Lights pips 0 .. count - 1.
    void LightPips(int count);
    void ShowFull();

private:
    Sequence PurchaseAnimation();
};

}  // namespace medley
