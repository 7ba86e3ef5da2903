#include <gtest/gtest.h>

#include <memory>

#include "app/frame/AdScreens.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/content/GameScene.h"
#include "game/core/LevelManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/StattePressButton.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinPanel.h"

namespace medley {
namespace {

// The game scene as the window builds it: the ad screens over the HUD, on a simulated network that
// answers at once and always fills.
class AdScreensTest : public ::testing::Test {
protected:
    AdScreensTest() : ads(1.0, 0.0, 7) {
        Platform::Reset();
        Platform::UseAdNetwork(&ads);
        store.SetInt("LevelSaveID", 4);
        Storage::Use(&store);
        Random::Seed(1);
        runner = std::make_unique<HeadlessRunner>([this](Scene& s) {
            GameScene::Build(s, {});
            AdScreens::Add(s, ads);
        });
        Frames(3);  // the SDK starts, the ads and the banner load
    }
    ~AdScreensTest() override {
        runner.reset();
        Platform::UseAdNetwork(nullptr);
        Storage::Use(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ads.Update(HeadlessRunner::kFrameSeconds);
            runner->Step();
        }
    }
    GameObject& Find(const char* name) const { return *runner->scene().Find(name, true); }
    // A finger on the object's centre: the press lands on whatever is frontmost there.
    void TapOn(const char* name) {
        const UiRect r = RectTransform::Of(Find(name)).ScreenRect();
        runner->Tap(r.min + r.size * 0.5f);
        Frames(1);
    }

    // The win panel's double-coins ad, as a player opens it.
    void OpenTheRewardedAd() {
        UIManager::instance->SetWinPanelScore(30);
        UIManager::instance->ShowWinPanel();
        Frames(1);
        TapOn("double");
        Frames(1);
    }

    SimulatedAdNetwork ads;
    MemoryStore store;
    std::unique_ptr<HeadlessRunner> runner;
};

TEST_F(AdScreensTest, TheBannerRunsAlongTheBottomBelowTheStateButtons) {
    ASSERT_TRUE(ads.bannerShown());
    EXPECT_TRUE(Find("AdBanner").activeInHierarchy());
    const UiRect banner = RectTransform::Of(Find("AdBanner")).ScreenRect();
    EXPECT_FLOAT_EQ(banner.min.y, 0.0f);
    const LevelManager& level = *LevelManager::instance;
    ASSERT_FALSE(level.buttons.empty());
    for (const auto& b : level.buttons)
        EXPECT_GE(RectTransform::Of(b->gameObject()).ScreenRect().min.y, banner.min.y + banner.size.y - 0.5f);
}

// On a phone with a notch and a home indicator the banner stands on the safe area's bottom with its
// colour carried down under the indicator, exactly over the HUD's band, the menu's card standing on
// it with no scene between; the full-screen ad covers the whole screen and keeps its close and skip
// buttons inside the safe area.
TEST_F(AdScreensTest, TheBannerAndTheAdKeepToTheSafeAreaAndFillTheInsets) {
    const glm::vec2 screen{1170.0f, 2532.0f};
    const glm::vec4 insets{0.0f, 102.0f, 0.0f, 141.0f};  // left, bottom, right, top
    Screen::SetSize(screen);
    Screen::SetSafeInsets(insets);
    Frames(1);
    const auto rect = [this](const char* name) { return RectTransform::Of(Find(name)).ScreenRect(); };
    const auto child = [this](const char* parent, const char* name) {
        return RectTransform::Of(Find(parent).transform().Find(name)->gameObject()).ScreenRect();
    };
    const auto below = [&](const char* name) { return child(name, "below"); };
    ASSERT_TRUE(Find("AdBanner").activeInHierarchy());
    const UiRect banner = rect("AdBanner"), slot = rect("BannerSlot");
    EXPECT_NEAR(banner.min.y, insets.y, 0.5f) << "above the home indicator";
    EXPECT_FLOAT_EQ(banner.size.x, screen.x);
    EXPECT_LE(below("AdBanner").min.y, 0.0f) << "its colour down to the screen's edge";
    EXPECT_NEAR(below("AdBanner").max().y, banner.min.y, 0.5f);
    EXPECT_LE(below("BannerSlot").min.y, 0.0f);
    EXPECT_NEAR(slot.min.y, banner.min.y, 0.5f);
    EXPECT_NEAR(slot.max().y, banner.max().y, 0.5f);
    EXPECT_NEAR(rect("card").min.y, banner.max().y, 0.5f) << "the menu's card stands on the band";

    OpenTheRewardedAd();
    ASSERT_TRUE(ads.showingAd());
    EXPECT_FLOAT_EQ(rect("AdCard").size.y, screen.y);
    EXPECT_FLOAT_EQ(child("AdCard", "sky").size.y, screen.y);
    EXPECT_LE(rect("ring").max().y, screen.y - insets.w + 0.5f) << "under the notch";
    EXPECT_GE(rect("ad-skip").min.y, insets.y - 0.5f) << "over the home indicator";
    Screen::Reset();
}

TEST_F(AdScreensTest, AShownAdCoversTheGameUntilItsCloseButton) {
    OpenTheRewardedAd();
    ASSERT_TRUE(ads.showingAd());
    EXPECT_TRUE(Find("AdCard").activeInHierarchy());

    // Under the card nothing of the game answers.
    Frames(static_cast<int>(WinPanel::kNextButtonDelay * 60) + 2);
    ASSERT_TRUE(WinPanel::ins->netLevelButton->activeSelf());
    const int coinsBefore = store.GetInt("CoinSaveID");
    TapOn("next");
    EXPECT_TRUE(WinPanel::ins->doubleCoinsButton->activeSelf()) << "the press fell on the card";

    // The close button waits for the countdown; skipped before it ends: no reward, the panel is
    // the way on.
    EXPECT_FALSE(Find("ad-close").activeInHierarchy());
    TapOn("ad-skip");
    Frames(1);
    EXPECT_FALSE(ads.showingAd());
    EXPECT_FALSE(Find("AdCard").activeInHierarchy());
    EXPECT_TRUE(WinPanel::ins->doubleCoinsButton->activeSelf());
    EXPECT_EQ(store.GetInt("CoinSaveID"), coinsBefore);
}

// Watched to its end, the ad offers its close button; only once it is closed does the payout
// start, so its first coin flies over the panel rather than behind the ad.
TEST_F(AdScreensTest, AWatchedAdClosesByItsButtonAndThePayoutsCoinsFlyAfter) {
    OpenTheRewardedAd();
    ASSERT_TRUE(ads.showingAd());
    const auto coinsOut = [this] { return runner->scene().Find("BurstCoin", false) != nullptr; };
    Frames(static_cast<int>(SimulatedAdNetwork::kRewardedSeconds * 60) + 2);
    ASSERT_TRUE(ads.showingAd()) << "nobody has closed it";
    EXPECT_TRUE(Find("ad-close").activeInHierarchy());
    EXPECT_FALSE(Find("ring").activeInHierarchy());
    Frames(30);
    EXPECT_FALSE(coinsOut()) << "nothing is paid while the ad covers the game";
    EXPECT_TRUE(WinPanel::ins->doubleCoinsButton->activeSelf());

    TapOn("ad-close");
    Frames(2);
    EXPECT_FALSE(Find("AdCard").activeInHierarchy());
    EXPECT_FALSE(WinPanel::ins->doubleCoinsButton->activeSelf()) << "the payout has begun";
    EXPECT_TRUE(coinsOut());
}

TEST_F(AdScreensTest, TheDebuggerListsEachAdUnitAndCloses) {
    TapOn("settings");
    TapOn("ads-debugger");
    ASSERT_TRUE(ads.debuggerOpen());
    EXPECT_TRUE(Find("AdDebugger").activeInHierarchy());
    TapOn("ad-debugger-close");
    EXPECT_FALSE(ads.debuggerOpen());
    EXPECT_FALSE(Find("AdDebugger").activeInHierarchy());
}

}  // namespace
}  // namespace medley
