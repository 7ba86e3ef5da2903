/*
 * Sets up the coin burst on a holder: its start and end points, its count and timing, and the
 * template that makes each coin. The end point is looked up in the scene by name or taken from the
 * UI manager, so the HUD's counter must exist before this runs. The burst and the tally are given
 * the same number of coins, and each coin's CoinLanding refers to that tally.
 */
#include "game/content/CoinBurstContent.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/IconPainter.h"
#include "game/content/Palette.h"
#include "game/content/UiParts.h"
#include "game/ui/CoinLanding.h"
#include "game/ui/CoinsCollectSpawner.h"
#include "game/ui/PayoutTally.h"
#include "game/ui/DestroyMeAfter.h"
#include "game/ui/Spawner.h"
#include "game/ui/UIManager.h"

namespace medley {

namespace {
constexpr float kCoinSize = 56.0f;

// The HUD's coin, with a shine off its centre so that its spin shows.
std::shared_ptr<const Sprite> SpinningCoin() {
    // Painted once and shared by the coins of every burst.
    static const std::shared_ptr<const Sprite> sprite = IconPainter(64)
                                                            .Disc({0.5f, 0.5f}, 0.44f, Palette::coin)
                                                            .Disc({0.5f, 0.5f}, 0.30f, Palette::Rgb(0xE6C229))
                                                            .Stroke({{0.34f, 0.56f}, {0.44f, 0.70f}}, 0.05f,
                                                                    Palette::Rgb(0xFFFBD6))
                                                            .Paint("spinning coin", 0.05f, Palette::outline);
    return sprite;
}
}  // namespace

// Only prepares the burst and does not start it. Each call adds another burst component, so call
// it once for a holder.
CoinsCollectSpawner& CoinBurstContent::Add(Scene& s, RectTransform& holder, Transform& parent, RectTransform& start,
                                           const UIManager& ui, PayoutTally* tally) {
    auto& burst = holder.gameObject().AddComponent<CoinsCollectSpawner>();
    burst.pointStart = start;
    burst.parent = parent.gameObject();
    // Into the counter's coin; without one, onto its number.
    GameObject* icon = s.Find("CoinIcon", true);
    // With neither an icon nor a number, pointEnd is left unset and the burst is still returned.
    if (icon) burst.pointEnd = RectTransform::Of(*icon);
    else if (ui.coinsValueText) burst.pointEnd = RectTransform::Of(ui.coinsValueText->gameObject());
    else Log::Debug("CoinBurstContent: no coin counter on the HUD; the coins have nowhere to go");

    // The last coin's hop ends before the panel's fade is half way.
    burst.numberOfCoins = 10;
    // Longer times here push the last coin's hop further into the panel's fade.
    burst.TimeSpwaning = 1.0f;
    burst.TimeFlying = 0.6f;
    burst.SpawnDistance = 90.0f;
    burst.RandSpeed = true;
    burst.speedOfCoinRotation = 540.0f;
    // Screen pixels, as everything on the canvas is in world terms.
    burst.JumpPower = 60.0f;
    burst.numberOfJumps = 1;
    // Read back from the burst, so the tally follows any change to the count above; this must stay
    // after that line.
    if (tally) tally->coins = burst.numberOfCoins;
    // The template runs after this function has returned, so it keeps its own Ref to the tally.
    // With no tally given, that Ref is empty.
    burst.coin = [tally = Ref<PayoutTally>(tally)](Scene& scene, Transform* under) -> GameObject& {
        Image& coin = UiParts::Coin(scene, *under, "BurstCoin", {0.5f, 0.5f}, {0.0f, 0.0f}, kCoinSize);
        // Takes the place of whatever picture the shared coin part came with, since the spin needs
        // the shine to show.
        coin.SetSprite(SpinningCoin());
        coin.gameObject().AddComponent<Spawner>();
        coin.gameObject().AddComponent<DestroyMeAfter>();
        coin.gameObject().AddComponent<CoinLanding>().tally = tally;
        return coin.gameObject();
    };
    return burst;
}

}  // namespace medley
