#include "game/ui/Multiplier_ShopButton.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/core/LevelManager.h"

namespace medley {

int Multiplier_ShopButton::Price(int level) {
    if (level < 5) return 50;
    // (a - 5)(a - 6) is a product of neighbours, so always even.
    const std::int64_t a = std::min(level, 1 << 20);
    return static_cast<int>(std::min<std::int64_t>(5 * (a - 5) * (a - 6) / 2 + 175 * a - 655, INT_MAX));
}

int Multiplier_ShopButton::ReadLevel() const {
    const int stored = ShopButton::ReadLevel();
    const int level = std::clamp(stored, kDefaultLevel, std::max(kDefaultLevel, maxLevel));
    if (level != stored && !reportedStoredLevel_) {
        Log::Debug("Multiplier_ShopButton " + saveId + ": stored level " + std::to_string(stored) + " is outside " +
                   std::to_string(kDefaultLevel) + ".." + std::to_string(std::max(kDefaultLevel, maxLevel)) +
                   "; read as " + std::to_string(level));
        reportedStoredLevel_ = true;
    }
    return level;
}

// The same initialisation as every shop button; its own refresh is what differs.
void Multiplier_ShopButton::Awake() { ShopButton::Awake(); }

void Multiplier_ShopButton::RefreshPrices() {
    currentLevel = ReadLevel();
    if (currentLevel < maxLevel) {
        currentPrice = Price(currentLevel);
        priceText->SetText(std::to_string(currentPrice));
        // Its pips count the levels past the starting 5.
        LightPips(currentLevel - 5);
    } else {
        ShowFull();
    }
    LevelManager::instance->SetMaxMultiplier(currentLevel);
}

void Multiplier_ShopButton::SetShopItemEffect() {
    if (!awakCalled) {
        currentLevel = ReadLevel();
        // Not the button's own price rule: this path keeps an older one.
        const std::int64_t a = std::min(currentLevel, 1 << 20);
        currentPrice = a <= 0 ? 50 : static_cast<int>(std::min<std::int64_t>(25 * (a * a - a + 2), INT_MAX));
        priceText->SetText(std::to_string(currentPrice));
    }
    LevelManager::instance->SetMaxMultiplier(currentLevel);
}

}  // namespace medley
