#include "game/ui/ShopManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/platform/Platform.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/LevelManager.h"
#include "game/ui/Multiplier_ShopButton.h"

namespace medley {

void ShopManager::Awake() {
    if (!instance) instance = this;
}

// The panel is inactive at load, so its buttons would hand the saved cap to the race only once the
// shop is opened; the cap is set here so that a bought one holds in every race.
void ShopManager::Start() {
    for (const Ref<ShopButton>& button : shopButtons)
        if (const auto* multiplier = dynamic_cast<const Multiplier_ShopButton*>(button.get()))
            LevelManager::instance->SetMaxMultiplier(multiplier->ReadLevel());
}

void ShopManager::UpdateCoinsAmountAndRefresh(int value) {
    currentCoinsAmount = value;
    RefreshStore();
}

void ShopManager::RefreshStore() {
    for (const Ref<ShopButton>& button : shopButtons) button->CheckShopButtonActive(currentCoinsAmount);
}

void ShopManager::OnShopButtonPressed() {
    Platform::vibration().Vibrate(35);
    shopPanelHolder->gameObject().SetActive(true);
}

void ShopManager::OnExitShopButtonPressed() {
    Platform::vibration().Vibrate(35);
    StartSequence(CloseShop());
}

// The alpha stays at 0; the panel's own fade-in brings it back when it is opened again.
Sequence ShopManager::CloseShop() {
    Tweens::Fade(*shopPanelHolder, 0.0f, kCloseSeconds);
    co_await Wait(kCloseSeconds);
    shopPanelHolder->gameObject().SetActive(false);
}

void ShopManager::OnUpgradeButtonPressed(ShopUpgradeItems value, int level) {
    Platform::vibration().Vibrate(100);
    LevelManager& race = *LevelManager::instance;
    switch (value) {
        case ShopUpgradeItems::runSpeed: race.runSpeedLevel = level; break;
        case ShopUpgradeItems::swimSpeed: race.swimSpeedLevel = level; break;
        case ShopUpgradeItems::jumpSpeed: race.jumpSpeedLevel = level; break;
        case ShopUpgradeItems::maxMultiplier: race.SetMaxMultiplier(level); break;
        case ShopUpgradeItems::skate: race.skateSpeedLevel = level; break;
        case ShopUpgradeItems::gymnastics: race.gymnasticSpeedLevel = level; break;
        case ShopUpgradeItems::jumpinAirSpeed: race.jumpAirSpeedLevel = level; break;
        default:
            Log::Debug("ShopManager: upgrade " + std::to_string(static_cast<int>(value)) +
                       " is no ShopUpgradeItems value; level " + std::to_string(level) + " changes nothing");
    }
}

void ShopManager::PlayParticlesAt(GameObject& trans) {
    shopParticles->transform().SetPosition(trans.transform().position());
    shopParticles->Play();
}

void ShopManager::ShakeMoneyHolder() { shakeMoneyHolder->Restart(); }

}  // namespace medley
