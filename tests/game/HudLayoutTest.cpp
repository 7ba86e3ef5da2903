#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "GameSceneFixture.h"
#include "game/content/HudContent.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/ui/ShopManager.h"
#include "game/ui/StattePressButton.h"
#include "game/ui/UnlockSkillPanel.h"
#include "game/ui/WinPanel.h"
#include "game/ui/UIManager.h"

namespace medley {
namespace {

// A 6.1-inch phone at 1080 x 2340 pixels.
constexpr glm::vec2 kPhone{1080.0f, 2340.0f};
constexpr float kPhoneInches = 6.1f;
const float kMmPerPixel = 25.4f / (std::hypot(kPhone.x, kPhone.y) / kPhoneInches);

struct PhoneScreen {
    PhoneScreen() { Screen::SetSize(kPhone); }
    ~PhoneScreen() { Screen::Reset(); }
};

bool Clickable(GameSceneFixture& game, Button& button) { return game.runner->scene().System<UiSystem>().Click(button); }

// Where a finger on the button's centre lands.
Selectable* UnderFinger(GameSceneFixture& game, GameObject& g) {
    return game.runner->scene().System<UiSystem>().SelectableAt(RectTransform::Of(g).ScreenRect().center());
}

// The state buttons, the menu's and the settings panel's buttons and every button of the win, loss, unlock and shop panels. Level 2
// has three state buttons at 120 units, level 12 four at 135.
TEST(HudLayout, StateAndPanelButtonsAreAtLeastNineMillimetresOnAPhone) {
    for (const int level : {2, 12}) {
        SCOPED_TRACE(level);
        GameSceneFixture game(level, 4);
        const PhoneScreen phone;  // after the fixture's runner, which starts at the reference size
        game.runner->Step();
        const UIManager& ui = *UIManager::instance;
        std::vector<Button*> buttons;
        for (const auto& b : game.level().buttons) buttons.push_back(b->GetComponent<Button>());
        for (GameObject* panel : {&ui.winPanel->gameObject(), ui.lossPanel.get(), &ui.unlockSkillPanel->gameObject()})
            for (Button* b : panel->GetComponentsInChildren<Button>(true)) buttons.push_back(b);
        for (Button* b : ShopManager::instance->shopPanelHolder->gameObject().GetComponentsInChildren<Button>(true))
            buttons.push_back(b);
        for (const char* name : {"start", "shop", "share", "rate", "settings", "sfx", "music", "vibration", "link",
                                 "reload", "settings-close", "ads-debugger"})
            buttons.push_back(game.runner->scene().Find(name, true)->GetComponent<Button>());
        ASSERT_GE(buttons.size(), 11u);
        for (const Button* b : buttons) {
            const glm::vec2 mm = RectTransform::Of(b->gameObject()).ScreenRect().size * kMmPerPixel;
            EXPECT_GE(std::min(mm.x, mm.y), 9.0f) << b->gameObject().name << " is " << mm.x << " x " << mm.y << " mm";
        }

        const auto& row = game.level().buttons;
        ASSERT_EQ(row.size(), level == 2 ? 3u : 4u);
        for (size_t i = 0; i < row.size(); ++i) {
            const UiRect r = RectTransform::Of(row[i]->gameObject()).ScreenRect();
            EXPECT_GE(r.min.x, 0.0f);
            EXPECT_LE(r.max().x, kPhone.x);
            if (i > 0) {
                EXPECT_GE(r.min.x, RectTransform::Of(row[i - 1]->gameObject()).ScreenRect().max().x);
            }
        }
    }
}

// The multiplier row: its name, pips, caps, arrow, coin and price each in a place of its own, at
// the first level and at the last but one (two-digit next cap).
TEST(HudLayout, TheShopRowsPartsDoNotOverlap) {
    for (const int bought : {5, 9}) {
        SCOPED_TRACE(bought);
        GameSceneFixture game(2);
        game.store.SetInt("MaxMultiplierLevel", bought);
        ShopManager::instance->OnShopButtonPressed();
        game.runner->StepSeconds(1.0);
        GameObject& row = *game.runner->scene().Find("upgrade:MaxMultiplierLevel", true);
        std::vector<std::pair<std::string, UiRect>> parts;
        for (const RectTransform* r : row.GetComponentsInChildren<RectTransform>()) {
            const std::string& name = r->gameObject().name;
            if (&r->gameObject() == &row || name.rfind("pip", 0) == 0 || name == "label") continue;
            parts.emplace_back(name, r->ScreenRect());
        }
        ASSERT_GE(parts.size(), 10u);
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j) {
                const UiRect& a = parts[i].second;
                const UiRect& b = parts[j].second;
                const bool apart = a.max().x <= b.min.x || b.max().x <= a.min.x || a.max().y <= b.min.y ||
                                   b.max().y <= a.min.y;
                EXPECT_TRUE(apart) << parts[i].first << " and " << parts[j].first;
            }
    }
}

// The row lives beside the in-game holder but shows with it: not over the menu, and not over the
// podium or the panels once the race is over.
TEST(HudLayout, TheStateButtonsShowOnlyWhileTheInGameHolderDoes) {
    GameSceneFixture game(2, 1);
    game.runner->Step();
    UIManager& ui = *UIManager::instance;
    StattePressButton& run = *game.level().buttons.front();
    const CanvasGroup& row = *game.level().holderUi->GetComponent<CanvasGroup>();
    EXPECT_EQ(row.alpha(), 0.0f) << "hidden behind the menu";

    ASSERT_TRUE(Clickable(game, *game.runner->scene().Find("start", true)->GetComponent<Button>()));
    game.runner->StepSeconds(1.0);
    ASSERT_TRUE(ui.inGameHolder->activeSelf());
    EXPECT_EQ(row.alpha(), 1.0f);
    EXPECT_EQ(UnderFinger(game, run.gameObject()), run.GetComponent<Button>());

    // No input: the player runs on in the wrong states until an opponent takes the race.
    for (int s = 0; s < 120 && !ui.lossPanel->activeSelf(); ++s) game.runner->StepSeconds(1.0);
    ASSERT_TRUE(ui.lossPanel->activeSelf());
    EXPECT_FALSE(ui.inGameHolder->activeSelf());
    EXPECT_EQ(row.alpha(), 0.0f);
    for (const auto& b : game.level().buttons) {
        EXPECT_NE(UnderFinger(game, b->gameObject()), b->GetComponent<Button>());
        EXPECT_FALSE(Clickable(game, *b->GetComponent<Button>())) << "nor by a key";
    }
}

// The banner's band is there from the first frame, the width of the screen along its bottom edge, and
// the menu's card, the start button and the state buttons stand above it, so the banner's arrival
// seconds later covers nothing and moves nothing.
TEST(HudLayout, TheBannersBandIsKeptFromTheFirstFrameAndNothingStandsInIt) {
    GameSceneFixture game(12, 4);
    GameObject& slot = *game.runner->scene().Find("BannerSlot", true);
    ASSERT_TRUE(slot.activeInHierarchy());
    const UiRect band = RectTransform::Of(slot).ScreenRect();
    const glm::vec2 screen = Screen::size();
    EXPECT_FLOAT_EQ(band.size.x, screen.x);
    EXPECT_FLOAT_EQ(band.size.y, kBannerBandHeight * screen.y / Screen::kReferenceSize.y);
    EXPECT_TRUE(band.min.y == 0.0f || band.max().y == screen.y) << "along an edge";
    const bool bandAtTop = band.min.y > 0.0f;
    std::vector<GameObject*> above{game.runner->scene().Find("card", true), game.runner->scene().Find("start", true)};
    for (const auto& b : game.level().buttons) above.push_back(&b->gameObject());
    for (GameObject* g : above) {
        const UiRect r = RectTransform::Of(*g).ScreenRect();
        EXPECT_TRUE(bandAtTop ? r.max().y <= band.min.y + 0.01f : r.min.y >= band.max().y - 0.01f) << g->name;
    }
}

// On tall and wide screens with a notch and a home indicator, in the race: the top band and the
// gear keep below the notch at the top, the state buttons above the home indicator at the bottom
// and inside the screen's width, the dim under a lesson covers the whole screen, and the loss
// panel stays centred at its reference size.
TEST(HudLayout, TheHudAnchorsToTheScreensEdgesInsideTheSafeArea) {
    struct Case {
        glm::vec2 screen;
        glm::vec4 insets;  // left, bottom, right, top in pixels
    };
    const Case cases[] = {{{1170, 2532}, {0, 102, 0, 141}}, {{720, 1680}, {0, 40, 0, 60}}, {{1536, 2048}, {0, 40, 0, 48}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + " x " + std::to_string(c.screen.y));
        GameSceneFixture game(2, 1);
        Screen::SetSize(c.screen);
        Screen::SetSafeInsets(c.insets);
        game.runner->Step();
        UIManager& ui = *UIManager::instance;
        ASSERT_TRUE(Clickable(game, *game.runner->scene().Find("start", true)->GetComponent<Button>()));
        game.runner->StepSeconds(1.0);
        const float scale = std::min(c.screen.x / 720.0f, c.screen.y / 1280.0f);
        const float top = c.screen.y - c.insets.w, bottom = c.insets.y;
        for (const char* name : {"LevelText", "settings", "CoinIcon", "ProgressBar"}) {
            const UiRect r = RectTransform::Of(*game.runner->scene().Find(name, true)).ScreenRect();
            EXPECT_LE(r.max().y, top + 0.5f) << name << " under the notch";
            EXPECT_GE(r.max().y, top - 200.0f * scale) << name << " left the top band";
        }
        for (const auto& b : game.level().buttons) {
            const UiRect r = RectTransform::Of(b->gameObject()).ScreenRect();
            EXPECT_GE(r.min.y, bottom - 0.5f) << "over the home indicator";
            EXPECT_LE(r.min.y, bottom + 300.0f * scale) << "left the bottom";
            EXPECT_GE(r.min.x, -0.5f);
            EXPECT_LE(r.max().x, c.screen.x + 0.5f);
        }
        const UiRect dim = RectTransform::Of(*ui.controllsBGImage).ScreenRect();
        EXPECT_NEAR(dim.min.y, 0.0f, 0.5f);
        EXPECT_NEAR(dim.max().y, c.screen.y, 0.5f);
        EXPECT_NEAR(dim.size.x, c.screen.x, 0.5f);

        for (int s = 0; s < 120 && !ui.lossPanel->activeSelf(); ++s) game.runner->StepSeconds(1.0);
        ASSERT_TRUE(ui.lossPanel->activeSelf());
        for (Button* b : ui.lossPanel->GetComponentsInChildren<Button>(true)) {
            const UiRect r = RectTransform::Of(b->gameObject()).ScreenRect();
            EXPECT_GE(r.min.y, bottom) << b->gameObject().name;
            EXPECT_LE(r.max().y, top) << b->gameObject().name;
        }
        Screen::Reset();
    }
}

}  // namespace
}  // namespace medley
