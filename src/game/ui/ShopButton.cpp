/*
 * Carries one upgrade from its saved level to a paid purchase. The saved level gives the price and
 * the lit pips; the shop manager's balance is compared with that price ahead of time, and a press
 * acts on the remembered answer before coins are taken. A paid press saves the new level first,
 * then reports it, applies it to the race and starts an animation that ends by refreshing the
 * shop.
 */
#include "game/ui/ShopButton.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/store/Storage.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/RaceEvents.h"
#include "game/core/SavedProgress.h"
#include "game/ui/ShopManager.h"
#include "game/ui/UIManager.h"

namespace medley {

namespace {
constexpr glm::vec4 kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};
}  // namespace

// Levels 1 to 4 cost 50, 125, 250 and 425.
int ShopButton::Price(int level) {
    if (level <= 0) return 25;
    // A tampered store may hold any level; past a point the price is simply out of reach.
    const std::int64_t a = std::min(level, 1 << 20);
    // The sum is done in 64 bits because it outgrows an int: level 9268 gives 2147395625, and from
    // 9269 on the result is held at INT_MAX.
    return static_cast<int>(std::min<std::int64_t>(25 * a * a + 25, INT_MAX));
}

void ShopButton::Awake() {
    TakeOwnParts();
    RefreshPrices();
    awakCalled = true;
}

void ShopButton::TakeOwnParts() {
    myImage = gameObject().GetComponent<Image>();
    myBtn = gameObject().GetComponent<Button>();
}

int ShopButton::ReadLevel() const { return SavedProgress::ReadNumber(Storage::store(), saveId, DefaultLevel()); }

void ShopButton::RefreshPrices() {
    currentLevel = ReadLevel();
    // With the default maxLevel of 5, the purchase made at level 4 is the last. This path leaves
    // currentPrice as it was, since a full button takes no press.
    if (currentLevel >= maxLevel) {
        ShowFull();
        return;
    }
    currentPrice = Price(currentLevel);
    priceText->SetText(std::to_string(currentPrice));
    LightPips(currentLevel);
}

void ShopButton::LightPips(int count) {
    const int pips = static_cast<int>(upgradeImages.size());
    if (count > pips)
        Log::Debug("ShopButton " + saveId + ": level " + std::to_string(currentLevel) + " lights " +
                   std::to_string(count) + " pips but the button has " + std::to_string(pips));
    // Stops at the shorter of the two counts, so a level above the row's length lights the whole
    // row and never indexes past it. Pips are only ever switched on here.
    for (int i = 0; i < std::min(count, pips); ++i) upgradeImages[static_cast<size_t>(i)]->SetSprite(onSprite);
}

void ShopButton::ShowFull() {
    for (const Ref<Image>& pip : upgradeImages) pip->SetSprite(onSprite);
    priceText->gameObject().SetActive(false);
    fullTextObject->SetActive(true);
    myBtn->interactable = false;
}

void ShopButton::CheckShopButtonActive(int count) {
    // Before the panel is first opened: only the numbers, nothing on screen changes.
    if (!awakCalled) {
        TakeOwnParts();
        currentLevel = ReadLevel();
        currentPrice = PriceOf(currentLevel);
    }
    // Only remembers the answer; OnShopButtonPressed reads it later. Having exactly the price is
    // enough.
    callShakeMoney = count < currentPrice;
}

void ShopButton::OnShopButtonPressed() {
    if (callShakeMoney) {
        Platform::vibration().Vibrate(100);
        ShopManager::instance->ShakeMoneyHolder();
        return;
    }
    // Copied because PurchaceCompleted moves currentPrice on to the next level. Buying at level 1
    // reports level 2 with the 50 paid, not the new 125.
    const int price = currentPrice;
    if (!GameManager::instance->CutFromCoins(price)) {
        Log::Debug("Purchase error " + saveId);
        // The remembered check said yes but the coins were refused, so the checks are run again
        // and no level is granted.
        ShopManager::instance->RefreshStore();
        return;
    }
    PurchaceCompleted();
    RaceEvents::Emit("purchase", [&] {
        return RaceEvents::Fields{{"key", saveId}, {"level", currentLevel}, {"price", price}};
    });
    ShopManager::instance->OnUpgradeButtonPressed(shopItem, currentLevel);
    ShopManager::instance->PlayParticlesAt(gameObject());
    StartSequence(PurchaseAnimation());
}

void ShopButton::PurchaceCompleted() {
    currentLevel += 1;
    KeyValueStore& store = Storage::store();
    // Saved before RefreshPrices, which reads the level back from the store and would otherwise
    // show the old one.
    store.SetInt(saveId, currentLevel);
    store.Save();
    RefreshPrices();
}

// The blocker keeps every other button, the close button too, away until the store has refreshed:
// closing the panel mid-animation would stop this before it lowers the blocker.
Sequence ShopButton::PurchaseAnimation() {
    UIManager::instance->ActivateUIBlockerState(true);
    Tweens::PunchPosition(transform(), {0.0f, 75.0f, 0.0f}, 1.0f, 1, 1.0f);
    Tweens::PunchRotation(transform(), {0.0f, 180.0f, 0.0f}, 1.0f, 4, 1.0f);
    Tweens::Color(*myImage, kYellow, 0.5f);
    co_await Wait(0.5f);
    Tweens::Color(*myImage, kWhite, 0.5f);
    co_await Wait(0.5f);
    UIManager::instance->ActivateUIBlockerState(false);
    // Comes last so that every button is checked against the balance again before the next press
    // can be made.
    ShopManager::instance->RefreshStore();
}

}  // namespace medley
