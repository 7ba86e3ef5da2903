/*
 * Buys upgrades in the real game scene by tapping the shop's buttons and checks what each purchase
 * or refusal leaves in the coins, the saved levels, the race's multiplier cap, the button's look,
 * the recorded pulses and the reported purchase events. ShopScene seeds the store, optionally adds
 * a second upgrade row, listens for purchases and only then reloads the scene, so the starting
 * state is read from the seeded entries. Opening the shop wakes its buttons, which is why most
 * tests tap "shop" first. After a purchase a blocker covers the panel until the animation ends and
 * the shop refreshes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameSceneFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/platform/RecordingVibration.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/content/ShopContent.h"
#include "game/core/GameManager.h"
#include "game/core/RaceEvents.h"
#include "game/ui/Multiplier_ShopButton.h"
#include "game/ui/ShopManager.h"
#include "game/ui/UIManager.h"

namespace medley {
namespace {

// The tests also spell this key out in object names and expected JSON, so a change to the constant
// has to be made there as well.
constexpr const char* kMultiplier = ShopContent::kMultiplierSaveId;
// Not sold by the game's scene; the tests add it as a scene selling a speed upgrade would.
constexpr const char* kRunSpeed = "RunSpeedLevel";

// The game scene at level 2, reloaded on these saved entries; with a run-speed row (a plain
// ShopButton, maxLevel 5, five pips) under the multiplier when asked.
class ShopScene {
public:
    // The fixture first brings up level 2; the entries are stored after that, and the reload at
    // the end makes the scene read them. Row and listener must be in place before that reload.
    explicit ShopScene(std::vector<std::pair<std::string, int>> saved, bool runSpeedRow = false) : game_(2) {
        for (const auto& [key, value] : saved) game_.store.SetInt(key, value);
        if (runSpeedRow)
            scene().RegisterScene(GameScene::kIndex, [](Scene& s) {
                // The whole scene comes first, because the extra row is attached to the
                // ShopManager found in it.
                GameScene::Build(s, {});
                ShopContent::AddUpgrade(s, *s.FindObjectOfType<ShopManager>(), ShopUpgradeItems::runSpeed, kRunSpeed,
                                        5, 5);
            });
        // The callback holds this object's address, so the destructor has to remove it.
        RaceEvents::Listen([this](const std::string& ev, const RaceEvents::Fields& f) {
            if (ev == "purchase") purchases.push_back(f.ToJson());
        });
        scene().LoadScene(GameScene::kIndex);
        game_.runner->Step();
    }
    ~ShopScene() { RaceEvents::Listen(nullptr); }

    Scene& scene() const { return game_.runner->scene(); }
    HeadlessRunner& runner() const { return *game_.runner; }
    MemoryStore& store() { return game_.store; }
    ShopManager& shop() const { return *ShopManager::instance; }
    GameObject& Object(const std::string& name) const { return *scene().Find(name, true); }
    // Finds the button while the panel is still closed, too, which lets tests check that it has
    // not woken yet.
    ShopButton& Upgrade(const std::string& key) const {
        return *Object("upgrade:" + key).GetComponent<ShopButton>();
    }
    // A finger on the object's centre: the press lands on whatever is frontmost there.
    void Tap(const std::string& name) const {
        // No extra step follows the tap, so the checks after it see the state right after the
        // press, with animations barely begun.
        const UiRect r = RectTransform::Of(Object(name)).ScreenRect();
        runner().Tap(r.min + r.size * 0.5f);
    }
    UiRect ScreenRect(const std::string& name) const { return RectTransform::Of(Object(name)).ScreenRect(); }
    // Asks the UI which control would take a press at the object's centre and compares it with the
    // object's own button. Something lying on top makes this false, so use it for objects that
    // carry a Button.
    bool Reachable(const std::string& name) const {
        const UiRect r = RectTransform::Of(Object(name)).ScreenRect();
        return scene().System<UiSystem>().SelectableAt(r.min + r.size * 0.5f) == Object(name).GetComponent<Button>();
    }
    const std::vector<int>& pulses() const { return dynamic_cast<RecordingVibration&>(Platform::vibration()).pulses; }
    // The upper end of the race's multiplier range, which is what the multiplier upgrade raises.
    float cap() const { return game_.level().multiplyRange.y; }
    int coins() const { return GameManager::instance->currentCoinAmount; }
    bool panelOpen() const { return shop().shopPanelHolder->gameObject().activeSelf(); }
    bool blocked() const { return UIManager::instance->uiBlocker->activeSelf(); }
    // A pip counts as lit when it shows the button's own onSprite; each comparison adds 0 or 1.
    static int LitPips(const ShopButton& b) {
        int lit = 0;
        for (const Ref<Image>& pip : b.upgradeImages) lit += pip->sprite() == b.onSprite;
        return lit;
    }

    // Ordered JSON keeps the fields in the order they were added, so tests can compare the dumped
    // text exactly.
    std::vector<nlohmann::ordered_json> purchases;

private:
    GameSceneFixture game_;
};

TEST(Shop, PricesFollowEachButtonsRule) {
    // Columns are the current level, the plain price and the multiplier price of the next level.
    // The plain column follows 25 * (level * level + 1): level 5 gives 25 * 26 = 650. The
    // multiplier column stays at 50 below level 5, then goes from 220 to 395, a step of 175 that
    // grows by 5 each level.
    const int table[][3] = {{0, 25, 50},     {1, 50, 50},     {2, 125, 50},    {3, 250, 50},
                            {4, 425, 50},    {5, 650, 220},   {6, 925, 395},   {7, 1250, 575},
                            {8, 1625, 760},  {9, 2050, 950},  {10, 2525, 1145}};
    for (const auto& [level, plain, multiplier] : table) {
        EXPECT_EQ(ShopButton::Price(level), plain) << "level " << level;
        EXPECT_EQ(Multiplier_ShopButton::Price(level), multiplier) << "level " << level;
    }
    // Squaring two billion goes far beyond an int, so the price has to stop at INT_MAX; a wrapped
    // one could come out negative and look affordable.
    EXPECT_EQ(ShopButton::Price(2'000'000'000), INT_MAX) << "a tampered level never wraps the price";
}

// Strict comparisons: rects that merely share an edge do not overlap, so one ending at x = 10 and
// one starting there are clear of each other.
bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

TEST(Shop, TheMenuOpensTheShopFromAButtonClearOfTheOthers) {
    ShopScene game({});
    const UiRect shop = game.ScreenRect("shop");
    for (const char* other : {"start", "CoinsText", "CoinIcon", "LevelText"})
        EXPECT_FALSE(Overlap(shop, game.ScreenRect(other))) << other;
    const UiRect canvas = game.ScreenRect("HudCanvas");
    // At least a fifth of the canvas width stays free on either side: 200 units on a canvas 1000
    // wide.
    EXPECT_GT(shop.min.x - canvas.min.x, 0.2f * canvas.size.x) << "the corners stay free";
    EXPECT_GT(canvas.max().x - shop.max().x, 0.2f * canvas.size.x);
    EXPECT_TRUE(game.Reachable("shop"));

    EXPECT_FALSE(game.panelOpen());
    EXPECT_FALSE(game.Upgrade(kMultiplier).awakCalled) << "the panel's buttons wait for its first opening";
    game.Tap("shop");
    ASSERT_TRUE(game.panelOpen());
    EXPECT_EQ(game.pulses(), std::vector<int>{35});
    for (const std::string name : {"upgrade:MaxMultiplierLevel", "shop-exit"})
        EXPECT_TRUE(game.Reachable(name)) << name;
    EXPECT_FALSE(game.Reachable("start")) << "the open panel covers the menu";
}

TEST(Shop, AFreshInstallWith100CoinsBuysTheSecondLevelBehindTheBlocker) {
    ShopScene game({{"CoinSaveID", 100}}, true);
    game.Tap("shop");
    // No level is stored, and the row then stands at level 1: one lit pip and a price of 50.
    ShopButton& run = game.Upgrade(kRunSpeed);
    EXPECT_EQ(run.priceText->text(), "50");
    EXPECT_EQ(ShopScene::LitPips(run), 1);

    // Taken before the press, since the animation may move the button afterwards.
    const glm::vec3 at = run.transform().position();
    game.Tap("upgrade:RunSpeedLevel");
    EXPECT_EQ(run.priceText->text(), "125");
    EXPECT_EQ(ShopScene::LitPips(run), 2);
    // 100 coins less the price of 50. The same balance must show up in the game manager, the
    // store, the shop and the counter on screen.
    EXPECT_EQ(game.coins(), 50);
    EXPECT_EQ(game.store().GetInt("CoinSaveID"), 50);
    EXPECT_EQ(game.store().GetInt(kRunSpeed), 2);
    EXPECT_EQ(game.shop().currentCoinsAmount, 50);
    EXPECT_EQ(UIManager::instance->coinsValueText->text(), "50");
    EXPECT_EQ(LevelManager::instance->runSpeedLevel, 2);
    ASSERT_EQ(game.purchases.size(), 1u);
    EXPECT_EQ(game.purchases[0].dump(), R"({"key":"RunSpeedLevel","level":2,"price":50})");
    EXPECT_EQ(game.pulses(), (std::vector<int>{35, 100}));
    EXPECT_TRUE(game.shop().shopParticles->isPlaying());
    EXPECT_EQ(game.shop().shopParticles->transform().position(), at) << "where the button stood when pressed";

    // Mid-animation the blocker covers the panel: the close button does not answer.
    ASSERT_TRUE(game.blocked());
    game.runner().StepSeconds(0.45);
    // Red well above blue is what yellow means here; plain white would give a difference of 0.
    EXPECT_GT(run.myImage->color().x - run.myImage->color().z, 0.5f) << "tinted yellow";
    game.Tap("shop-exit");
    EXPECT_TRUE(game.panelOpen());
    EXPECT_FALSE(run.callShakeMoney) << "the store has not refreshed yet";
    // About 1.05 s after the press in total, when the animation is over and the refresh has
    // happened.
    game.runner().StepSeconds(0.6);
    EXPECT_FALSE(game.blocked());
    EXPECT_TRUE(run.callShakeMoney) << "refreshed: 50 coins no longer buy the 125 level";
    EXPECT_EQ(run.myImage->color(), glm::vec4(1.0f));
    EXPECT_EQ(game.pulses(), (std::vector<int>{35, 100})) << "the blocked tap vibrated nothing";
}

TEST(Shop, TheMultiplierFrom5To6Costs220AndRaisesTheRaceCap) {
    ShopScene game({{"CoinSaveID", 300}});
    EXPECT_EQ(game.cap(), 5.0f);
    game.Tap("shop");
    // The cast throws if the scene built this row as a plain ShopButton.
    Multiplier_ShopButton& multiplier = dynamic_cast<Multiplier_ShopButton&>(game.Upgrade(kMultiplier));
    EXPECT_EQ(multiplier.priceText->text(), "220");
    // The multiplier starts at level 5, so its pips count the levels above that: none at 5, one at
    // 6, all five at 10.
    EXPECT_EQ(ShopScene::LitPips(multiplier), 0);
    EXPECT_EQ(multiplier.upgradeImages.size(), 5u) << "one pip for each of levels 6 to 10";
    EXPECT_EQ(multiplier.capText->text(), "x5");
    EXPECT_EQ(multiplier.nextCapText->text(), "x6");

    game.Tap("upgrade:MaxMultiplierLevel");
    // 300 coins less 220.
    EXPECT_EQ(game.coins(), 80);
    EXPECT_EQ(game.cap(), 6.0f);
    EXPECT_EQ(game.store().GetInt(kMultiplier), 6);
    EXPECT_EQ(multiplier.priceText->text(), "395");
    EXPECT_EQ(ShopScene::LitPips(multiplier), 1);
    EXPECT_EQ(multiplier.capText->text(), "x6");
    EXPECT_EQ(multiplier.nextCapText->text(), "x7");
    ASSERT_EQ(game.purchases.size(), 1u);
    EXPECT_EQ(game.purchases[0].dump(), R"({"key":"MaxMultiplierLevel","level":6,"price":220})");
}

TEST(Shop, StoredLevelsShowTheirPriceOrTheFullMarker) {
    struct Case {
        const char* key;
        int stored;
        const char* price;  // nullptr: full
        int lit;
        float cap;  // < 0: not checked
    };
    // Stored 9 lights 9 - 5 = 4 pips and allows a cap of 9; stored 12 is treated as 10 and full.
    // The run-speed rows expect a cap of 5 because no multiplier level is stored with them.
    const Case cases[] = {
        {kRunSpeed, 0, "25", 0, 5.0f},   {kMultiplier, 0, "220", 0, 5.0f},  {kMultiplier, 9, "950", 4, 9.0f},
        {kRunSpeed, 5, nullptr, 5, 5.0f}, {kMultiplier, 10, nullptr, 5, 10.0f}, {kMultiplier, 12, nullptr, 5, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.stored));
        // 10,000 coins cover each price in the table, so a purchase that fails to happen can only
        // be down to a full button.
        ShopScene game({{c.key, c.stored}, {"CoinSaveID", 10'000}}, true);
        if (c.cap >= 0.0f) {
            EXPECT_EQ(game.cap(), c.cap) << "at the scene's start, before the shop opens";
        }
        game.Tap("shop");
        ShopButton& b = game.Upgrade(c.key);
        EXPECT_EQ(ShopScene::LitPips(b), c.lit);
        // Marker and price exclude each other: exactly one of them is shown.
        EXPECT_EQ(b.fullTextObject->activeSelf(), c.price == nullptr);
        EXPECT_EQ(b.priceText->gameObject().activeSelf(), c.price != nullptr);
        EXPECT_EQ(b.myBtn->interactable, c.price != nullptr);
        if (c.price) {
            EXPECT_EQ(b.priceText->text(), c.price);
        }
        if (c.cap >= 0.0f) {
            // Checked again because the button has now woken and read the level for itself; that
            // must not change the cap.
            EXPECT_EQ(game.cap(), c.cap);
        }
        if (auto* m = dynamic_cast<Multiplier_ShopButton*>(&b)) {
            EXPECT_EQ(m->capText->text(), "x" + std::to_string(static_cast<int>(c.cap)));
            EXPECT_EQ(m->nextCapText->gameObject().activeSelf(), c.price != nullptr) << "no next cap when full";
        }
        game.Tap("upgrade:" + std::string(c.key));
        EXPECT_EQ(game.purchases.size(), c.price ? 1u : 0u) << "a full button cannot be pressed";
    }
}

TEST(Shop, AMultiplierLevelOutside5To10ReadsAsTheNearestAndIsReportedOnce) {
    const struct {
        int stored;
        int level;
    } cases[] = {{-3, 5}, {0, 5}, {4, 5}, {5, 5}, {10, 10}, {11, 10}, {INT_MAX, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        // Capturing starts before the scene is built, since the report may come while it loads.
        LogCapture log;
        ShopScene game({{kMultiplier, c.stored}});
        EXPECT_EQ(game.cap(), static_cast<float>(c.level)) << "at the scene's start";
        game.Tap("shop");
        EXPECT_EQ(game.Upgrade(kMultiplier).currentLevel, c.level);
        EXPECT_EQ(game.cap(), static_cast<float>(c.level));
        const std::string line = "Multiplier_ShopButton MaxMultiplierLevel: stored level " + std::to_string(c.stored) +
                                 " is outside 5..10; read as " + std::to_string(c.level);
        // Matches on the class name alone, so a second report in other words would be counted as
        // well. The count is taken after both the scene's start and the shop's opening have used
        // the level.
        const auto reports = std::count_if(log.Entries().begin(), log.Entries().end(), [](const std::string& e) {
            return e.find("Multiplier_ShopButton") != std::string::npos;
        });
        EXPECT_EQ(reports, c.stored == c.level ? 0 : 1);
        if (c.stored != c.level) {
            EXPECT_TRUE(log.Contains(line));
        }
        EXPECT_EQ(game.store().GetInt(kMultiplier), c.stored) << "the store is left as it was";
    }
}

TEST(Shop, APressWithTooFewCoinsShakesTheCounterAndBuysNothing) {
    // 40 coins against a price of 50 for the second level.
    ShopScene game({{"CoinSaveID", 40}}, true);
    game.Tap("shop");
    LogCapture log;
    game.Tap("upgrade:RunSpeedLevel");
    EXPECT_TRUE(game.Upgrade(kRunSpeed).callShakeMoney);
    EXPECT_TRUE(game.shop().shakeMoneyHolder->IsPlaying());
    EXPECT_EQ(game.pulses(), (std::vector<int>{35, 100}));
    EXPECT_EQ(game.coins(), 40);
    // The fallback of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(game.store().GetInt(kRunSpeed, -1), -1) << "never written";
    EXPECT_TRUE(game.purchases.empty());
    EXPECT_FALSE(game.blocked());
    EXPECT_FALSE(log.Contains("Purchase error")) << "the game manager was never asked";
}

TEST(Shop, CoinsShortAtTheMomentOfPurchaseLogTheKeyAndRefresh) {
    ShopScene game({{"CoinSaveID", 100}});
    game.Tap("shop");
    // The button's own check now passes, 1000 against 220, and the purchase goes on to the game
    // manager, which holds only 100 and refuses it.
    game.shop().UpdateCoinsAmountAndRefresh(1000);  // a count the game manager does not hold
    LogCapture log;
    game.Tap("upgrade:MaxMultiplierLevel");
    EXPECT_TRUE(log.Contains("Purchase error MaxMultiplierLevel"));
    EXPECT_EQ(game.coins(), 100);
    EXPECT_EQ(game.store().GetInt(kMultiplier, -1), -1);
    EXPECT_TRUE(game.purchases.empty());
    EXPECT_FALSE(game.blocked());
    // Just the pulse from opening the shop: a purchase refused this late gives none.
    EXPECT_EQ(game.pulses(), std::vector<int>{35});
}

TEST(Shop, ASavedMultiplierCapReachesTheRaceWithoutOpeningTheShop) {
    ShopScene game({{kMultiplier, 8}});
    EXPECT_FALSE(game.Upgrade(kMultiplier).awakCalled);
    EXPECT_EQ(game.cap(), 8.0f);
    std::vector<int> caps;
    RaceEvents::Listen([&caps](const std::string& ev, const RaceEvents::Fields& f) {
        // An event without the field would record 0 and fail the comparison below.
        if (ev == "good") caps.push_back(f.value("cap", 0));
    });
    LevelManager::instance->OnGoodAction();
    EXPECT_EQ(caps, std::vector<int>{8});
}

TEST(Shop, TheClosedPanelFadesOutAndBackInOnReopening) {
    ShopScene game({});
    game.Tap("shop");
    CanvasGroup& group = *game.shop().shopPanelHolder;
    game.runner().StepSeconds(0.6);
    EXPECT_EQ(group.alpha(), 1.0f);
    game.Tap("shop-exit");
    EXPECT_EQ(game.pulses(), (std::vector<int>{35, 35}));
    // The panel has to stay active while it fades; it is switched off only once its alpha reaches
    // 0.
    EXPECT_TRUE(game.panelOpen());
    EXPECT_LT(group.alpha(), 1.0f);
    game.runner().StepSeconds(0.5);
    EXPECT_FALSE(game.panelOpen());
    EXPECT_EQ(group.alpha(), 0.0f);

    // Unscaled: it fades in through a paused game too.
    Time::timeScale = 0.0f;
    game.Tap("shop");
    EXPECT_GT(group.alpha(), 0.0f);
    EXPECT_LT(group.alpha(), 1.0f);
    game.runner().StepSeconds(0.5);
    EXPECT_EQ(group.alpha(), 1.0f) << "exactly 1 just over half a second in";
    // The time scale is shared by the whole process, so it is put back for the tests that follow.
    Time::timeScale = 1.0f;
}

}  // namespace
}  // namespace medley
