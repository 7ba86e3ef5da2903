#include <gtest/gtest.h>

#include <memory>

#include "app/frame/AdScreens.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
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

TEST_F(AdScreensTest, AShownAdCoversTheGameUntilItsCloseButton) {
    UIManager::instance->SetWinPanelScore(30);
    UIManager::instance->ShowWinPanel();
    Frames(1);
    TapOn("double");
    Frames(1);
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
    UIManager::instance->SetWinPanelScore(30);
    UIManager::instance->ShowWinPanel();
    Frames(1);
    TapOn("double");
    Frames(1);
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
