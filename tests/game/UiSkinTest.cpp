/*
 * Checks how the built scene's buttons and panels answer the player: a raised button moves with
 * the finger and clicks on release, and an open panel covers the screen and takes the presses
 * meant for what lies under it. Each case builds its own GameSceneFixture, aims at objects through
 * Centre and lets two frames pass before looking at the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/content/UiParts.h"
#include "game/ui/RaisedWhile.h"
#include "game/ui/SettingsHolder.h"
#include "game/ui/ShopManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UnlockSkillPanel.h"
#include "game/ui/WinPanel.h"

namespace medley {
namespace {

// The middle of the object's rectangle in screen coordinates, the same space that the pointer
// calls and the raycast take.
glm::vec2 Centre(GameObject& g) {
    const UiRect r = RectTransform::Of(g).ScreenRect();
    return r.min + r.size * 0.5f;
}

// A finger held on a raised button sinks its face onto the lip; letting go raises it and clicks.
TEST(UiSkin, ARaisedButtonsFaceSinksWhileHeldAndTheReleaseClicks) {
    GameSceneFixture game(2);
    GameObject& shop = *game.runner->scene().Find("shop");
    RectTransform& face = RectTransform::Of(shop.transform().Find("face")->gameObject());
    // The resting height is read before the press, so the test holds wherever the layout puts the
    // face.
    const float up = face.anchoredPosition().y;
    game.runner->PointerDown(Centre(shop));
    game.runner->Step(2);
    EXPECT_FLOAT_EQ(face.anchoredPosition().y, up - UiParts::kButtonDepth) << "sunk while held";
    EXPECT_FALSE(ShopManager::instance->shopPanelHolder->gameObject().activeSelf()) << "no click before the release";
    game.runner->PointerUp(Centre(shop));
    game.runner->Step(2);
    EXPECT_FLOAT_EQ(face.anchoredPosition().y, up);
    EXPECT_TRUE(ShopManager::instance->shopPanelHolder->gameObject().activeSelf());
}

// Every panel dims the whole screen, the top band included: a press on the level label lands on the
// panel (and so does one on the gear, but for the settings' own, which the gear closes). The coin
// counter stays bright over the panels that pay or spend coins.
TEST(UiSkin, EveryPanelDimsTheWholeScreenAndOnlyThePayingOnesKeepTheCounterBright) {
    // Each row names a panel and says whether the coin counter is to be drawn raised while that
    // panel is open.
    const struct {
        const char* name;
        bool counterBright;
    } panels[] = {{"win", true}, {"loss", false}, {"unlock", false}, {"shop", true}, {"settings", false}};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.name);
        // A new game for each panel, so that none left open by the row before can take the
        // raycasts.
        GameSceneFixture game(4);
        Scene& scene = game.runner->scene();
        UIManager& ui = *UIManager::instance;
        const std::string name = p.name;
        GameObject* panel = nullptr;
        if (name == "win") {
            ui.ShowWinPanel();
            panel = &ui.winPanel->gameObject();
        } else if (name == "loss") {
            ui.ShowLossPanel();
            panel = ui.lossPanel.get();
        } else if (name == "unlock") {
            // This panel is switched on directly, while the others are opened through the calls of
            // their managers.
            ui.unlockSkillPanel->gameObject().SetActive(true);
            panel = &ui.unlockSkillPanel->gameObject();
        } else if (name == "shop") {
            ShopManager::instance->OnShopButtonPressed();
            panel = &ShopManager::instance->shopPanelHolder->gameObject();
        } else {
            scene.FindObjectOfType<SettingsHolder>()->OnSettingsButtonPressed();
            panel = scene.Find("SettingsPanel", true);
        }
        game.runner->Step(2);
        ASSERT_TRUE(panel && panel->activeInHierarchy());
        for (const char* top : {"LevelText", "settings"}) {
            const Graphic* hit = scene.System<UiSystem>().Raycast(Centre(*scene.Find(top)));
            ASSERT_TRUE(hit);
            bool underPanel = false;
            // Walks from the graphic that was hit up through its parents. It starts at the hit
            // itself, so a hit on the panel's own object counts as well.
            for (const Transform* t = &hit->transform(); t; t = t->parent())
                underPanel = underPanel || &t->gameObject() == panel;
            // Only the gear with the settings panel open expects false; the other nine pairs of
            // panel and target must land under the panel.
            EXPECT_EQ(underPanel, name != "settings" || std::string(top) != "settings")
                << top << " in the top band, hit " << hit->gameObject().name;
        }
        const Image* shade = panel->transform().Find("shade")->gameObject().GetComponent<Image>();
        ASSERT_TRUE(shade);
        EXPECT_GE(shade->color().w, 0.5f);
        EXPECT_EQ(RectTransform::Of(shade->gameObject()).ScreenRect().size, glm::vec2(720.0f, 1280.0f));
        const Canvas& counter = *scene.Find("MoneyHolder")->GetComponent<Canvas>();
        // The counter's brightness is judged by its canvas's sort order, which decides whether it
        // is drawn over the panel's shade or under it.
        EXPECT_EQ(counter.sortOrder, p.counterBright ? RaisedWhile::kRaised : RaisedWhile::kLowered);
        // The time scale is static and outlives this game, so a stop left by an open panel is
        // lifted before the next row builds its own.
        if (Time::timeScale == 0.0f) Time::timeScale = 1.0f;
    }
}

}  // namespace
}  // namespace medley
