/*
 * Checks the burst of coins that flies from a start point to an end point, first alone and then as
 * the win panel's payout. BurstScene builds a bare canvas and a switched-off burst whose
 * activation starts everything. BurstRecord then steps the runner and notes when coins appear,
 * when hop pulses arrive and when the burst switches off. The last two tests click through the
 * real win panel and follow the coins to the counter, the race events and the stored balance.
 * Pulses gather in the shared platform object, so tests count them from a known point or after a
 * reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingVibration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/RaceEvents.h"
#include "game/ui/CoinsCollectSpawner.h"
#include "game/ui/DestroyMeAfter.h"
#include "game/ui/Spawner.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinPanel.h"
#include "GameSceneFixture.h"
#include "engine/ui/Text.h"

namespace medley {
namespace {

// Events are seen only at frame edges, so one frame is the usual tolerance for a time.
constexpr double kFrame = HeadlessRunner::kFrameSeconds;

// Returns the live list, which grows as the runner steps. The reference cast throws if the
// platform's vibration is not the recording kind.
const std::vector<int>& Pulses() { return dynamic_cast<RecordingVibration&>(Platform::vibration()).pulses; }

// Looks at direct children only. The start point shares this parent but has no Spawner, so it is
// passed over, as are coins already marked for destruction.
std::vector<Spawner*> CoinsUnder(const GameObject& parent) {
    std::vector<Spawner*> coins;
    for (const Transform* t : parent.transform().children())
        if (auto* coin = t->gameObject().GetComponent<Spawner>(); coin && !t->gameObject().IsDestroying())
            coins.push_back(coin);
    return coins;
}

// What a burst did, frame by frame: when each coin came out, each hop's pulse, the switch-off.
struct BurstRecord {
    // Seconds since Run began, not since the program started.
    std::vector<double> spawns, pulses;
    // Stays negative until the burst is first seen switched off.
    double off = -1.0;

    // Each pass samples before it steps, so a coin brought out by the activation itself is
    // recorded at time 0. Call it straight after starting the burst, or every time shifts by the
    // delay.
    void Run(HeadlessRunner& runner, const CoinsCollectSpawner& burst, double seconds) {
        const double start = Time::time();
        // Pulses from before this run are skipped, which lets a second burst be recorded on its
        // own.
        size_t seenPulses = Pulses().size();
        std::vector<const Spawner*> seen;
        for (double t = 0.0; t < seconds; t = Time::time() - start) {
            for (const Spawner* coin : CoinsUnder(*burst.parent))
                if (std::find(seen.begin(), seen.end(), coin) == seen.end()) {
                    seen.push_back(coin);
                    spawns.push_back(t);
                }
            // Several pulses may arrive in one frame, so the index catches up with the list. Other
            // vibration lengths are passed over.
            for (; seenPulses < Pulses().size(); ++seenPulses)
                if (Pulses()[seenPulses] == Spawner::kHopVibration) pulses.push_back(t);
            if (off < 0.0 && !burst.gameObject().activeSelf()) off = t;
            runner.Step();
        }
    }
};

// A canvas with the coins' parent, a start point in it and an end point up in the corner, and the
// burst (switched off) with the given settings.
class BurstScene : public ::testing::Test {
protected:
    // The fixed seed makes the random stops and spin speeds repeat from run to run.
    BurstScene() {
        Platform::Reset();
        Random::Seed(7);
    }
    ~BurstScene() override { Platform::Reset(); }

    // Activation starts the burst and brings out its first coin, so the holder is created inactive
    // and every field is filled in before the caller uses Begin. Each call builds a separate
    // canvas, so coins of an earlier burst are not counted under the new parent.
    CoinsCollectSpawner& Make(int coins, float spawning, float flying, float distance = 50.0f) {
        Scene& s = runner.scene();
        GameObject& canvas = s.CreateObject("canvas");
        RectTransform::Of(canvas);
        canvas.AddComponent<Canvas>();
        RectTransform& parent = RectTransform::Create(s, "coins", &canvas.transform());
        // Being a sibling of the coins, the start can be compared with them in local positions.
        // The end hangs from the canvas instead, so it is compared in world positions.
        start = &RectTransform::Create(s, "start", &parent.transform());
        start->SetAnchoredPosition({-100.0f, 200.0f});
        end = &RectTransform::Create(s, "end", &canvas.transform());
        end->SetAnchoredPosition({300.0f, 600.0f});
        GameObject& holder = RectTransform::Create(s, "burst", &canvas.transform(), false).gameObject();
        auto& burst = holder.AddComponent<CoinsCollectSpawner>();
        burst.pointStart = *start;
        burst.pointEnd = *end;
        burst.parent = parent.gameObject();
        burst.numberOfCoins = coins;
        burst.TimeSpwaning = spawning;
        burst.TimeFlying = flying;
        burst.SpawnDistance = distance;
        burst.JumpPower = 80.0f;
        // Builds one coin for each call, under the parent the burst passes in. CoinsUnder
        // recognises it by its Spawner.
        burst.coin = [](Scene& scene, Transform* under) -> GameObject& {
            GameObject& g = RectTransform::Create(scene, "coin", under).gameObject();
            g.AddComponent<Image>();
            g.AddComponent<Spawner>();
            g.AddComponent<DestroyMeAfter>();
            return g;
        };
        return burst;
    }
    void Begin(CoinsCollectSpawner& burst) const { burst.gameObject().SetActive(true); }

    HeadlessRunner runner{[](Scene&) {}};
    RectTransform* start = nullptr;
    RectTransform* end = nullptr;
};

// With 10 coins over 1 s the interval is 0.1 s, so the fourth coin is due at 0.3 s. The switch-off
// is due at 1 + 1 + 0.5 = 2.5 s, and recording for 4 s leaves room to notice extra coins or
// pulses.
TEST_F(BurstScene, CoinsComeOutEveryTOverNAndTheBurstSwitchesOffAfterTPlusFlightPlusHalfASecond) {
    CoinsCollectSpawner& burst = Make(10, 1.0f, 1.0f);
    EXPECT_EQ(CoinsCollectSpawner::instance.get(), nullptr) << "registered on its first activation";
    Begin(burst);
    EXPECT_EQ(CoinsCollectSpawner::instance.get(), &burst);
    BurstRecord r;
    r.Run(runner, burst, 4.0);
    ASSERT_EQ(r.spawns.size(), 10u);
    for (size_t i = 0; i < r.spawns.size(); ++i) EXPECT_NEAR(r.spawns[i], 0.1 * static_cast<double>(i), kFrame) << i;
    EXPECT_NEAR(r.off, 2.5, kFrame);
    ASSERT_EQ(r.pulses.size(), 10u) << "one 25 ms pulse a hop";
    // Every coin waits equally long before its hop, so pulse i belongs to coin i. Both times are
    // rounded to frames, hence the wider tolerance.
    for (size_t i = 0; i < r.pulses.size(); ++i)
        EXPECT_NEAR(r.pulses[i], r.spawns[i] + Spawner::kHopDelay, 1.5 * kFrame) << "when its slide has ended";
    EXPECT_TRUE(CoinsUnder(*burst.parent).empty()) << "every coin destroyed after spawning plus flying time";
}

TEST_F(BurstScene, ACoinSlidesToItsStopThenHopsShrinkingOntoTheEndPoint) {
    CoinsCollectSpawner& burst = Make(1, 0.0f, 0.5f, 0.0f);
    // A coin lives for spawning plus flying time, here 2.5 s, while its slide and hop need 1.5 s.
    burst.TimeSpwaning = 2.0f;  // so the coin outlives its hop
    Begin(burst);
    const std::vector<Spawner*> coins = CoinsUnder(*burst.parent);
    ASSERT_EQ(coins.size(), 1u);
    Transform& coin = coins[0]->transform();
    runner.StepSeconds(0.5);
    EXPECT_EQ(glm::vec2(coin.localPosition()), glm::vec2(start->transform().localPosition()))
        << "with no spawn distance it stays on the start for its slide";
    // This reaches 1.25 s: one second of slide and half of the 0.5 s hop.
    runner.StepSeconds(0.5 + 0.25);
    const glm::vec2 startAt(start->transform().position()), endAt(end->transform().position());
    const glm::vec2 mid(coin.position());
    // A straight flight would sit on the midpoint, so the extra height can only come from the
    // jump, whose power Make sets to 80.
    EXPECT_GT(mid.y, glm::mix(startAt.y, endAt.y, 0.5f) + 40.0f) << "above the straight line half way: a hop";
    EXPECT_LT(coin.localScale().x, 0.75f);
    // At 1.55 s the hop, due to end at 1.5 s, is over but the coin still exists, so its final
    // place and zero scale can be read.
    runner.StepSeconds(0.3);
    EXPECT_LT(glm::distance(glm::vec2(coin.position()), endAt), 0.01f);
    EXPECT_EQ(coin.localScale(), glm::vec3(0.0f));
}

TEST_F(BurstScene, FirstStopsSpreadOverTheSquareAroundTheStart) {
    // A spawn time of 0 brings one out a frame; each is read as its slide ends, before its hop.
    CoinsCollectSpawner& burst = Make(100, 0.0f, 1.0f, 50.0f);
    Begin(burst);
    const glm::vec2 from(start->transform().localPosition());
    // Pairs each coin with the number of frames stepped since it was first seen.
    std::vector<std::pair<const Spawner*, int>> ages;
    glm::vec2 lo(1e9f), hi(-1e9f);
    int read = 0;
    // The hundredth coin is out after about 100 frames and needs 60 more, so 200 frames cover them
    // all.
    for (int frame = 0; frame < 200; ++frame) {
        for (const Spawner* coin : CoinsUnder(*burst.parent))
            if (std::none_of(ages.begin(), ages.end(), [&](const auto& a) { return a.first == coin; }))
                ages.emplace_back(coin, 0);
        runner.Step();
        for (auto& [coin, age] : ages) {
            // Each coin is read once, on its 60th frame. Afterwards only the count goes on and the
            // pointer is not followed, which matters because coins are destroyed while their
            // entries stay in the list.
            if (++age != 60) continue;
            const glm::vec2 off = glm::vec2(coin->transform().localPosition()) - from;
            lo = glm::min(lo, off);
            hi = glm::max(hi, off);
            ++read;
        }
    }
    ASSERT_EQ(read, 100);
    EXPECT_GE(lo.x, -50.0f);
    EXPECT_GE(lo.y, -50.0f);
    EXPECT_LE(hi.x, 50.0f);
    EXPECT_LE(hi.y, 50.0f);
    // The bounds above prove that no stop leaves the square; these four prove that the stops reach
    // near all its sides and do not cluster at the start.
    EXPECT_LT(lo.x, -40.0f);
    EXPECT_LT(lo.y, -40.0f);
    EXPECT_GT(hi.x, 40.0f);
    EXPECT_GT(hi.y, 40.0f);
}

TEST_F(BurstScene, CoinsSpinAtTheSetSpeedOrEachAtItsOwnEitherWay) {
    for (const bool random : {false, true}) {
        CoinsCollectSpawner& burst = Make(40, 0.0f, 1.0f);
        burst.speedOfCoinRotation = 90.0f;
        burst.RandSpeed = random;
        Begin(burst);
        // At one coin a frame all 40 are out by now, and the oldest still has part of its
        // one-second life left.
        runner.Step(45);
        const std::vector<Spawner*> coins = CoinsUnder(*burst.parent);
        ASSERT_EQ(coins.size(), 40u);
        int backwards = 0;
        for (const Spawner* coin : coins) {
            if (!random) {
                EXPECT_EQ(coin->speed, 90.0f);
            }
            EXPECT_LE(std::fabs(coin->speed), 90.0f);
            // Adds one for each negative speed. Of 40 random coins, between 6 and 34 must turn
            // backwards, which shows both directions occur without fixing the exact split.
            backwards += coin->speed < 0.0f;
        }
        if (random) {
            EXPECT_GT(backwards, 5);
            EXPECT_LT(backwards, 35);
        }
        // Children are taken in creation order, so the last is the newest coin and the one with
        // the most life left.
        const Spawner& last = *coins.back();
        const float before = last.transform().localEulerAngles().z;
        runner.StepSeconds(0.2);
        // Brings the difference into half a turn either way: going from 350 to 8 degrees gives
        // -342, which becomes 18, just what 90 degrees a second makes in 0.2 s.
        const float turned = std::remainder(last.transform().localEulerAngles().z - before, 360.0f);
        EXPECT_NEAR(turned, last.speed * 0.2f, std::fabs(last.speed) * 2.0f * static_cast<float>(kFrame) + 0.01f)
            << random;
        // The burst ends after 0 + 1 + 0.5 s, so it has finished before it is destroyed. The extra
        // step lets the destruction happen before the next round builds its own.
        runner.StepSeconds(2.0);
        runner.scene().Destroy(burst.gameObject());
        runner.Step();
    }
}

// Zero and negative counts act as a count of one, and the timing does not change: 1 + 0.2 + 0.5 =
// 1.7 s to the switch-off. The coin lives 1.2 s, long enough to begin its hop and pulse.
TEST_F(BurstScene, NoCoinsSetStillBringsOneOutAndNoMore) {
    for (const int n : {0, -3}) {
        CoinsCollectSpawner& burst = Make(n, 1.0f, 0.2f);
        Begin(burst);
        BurstRecord r;
        r.Run(runner, burst, 2.0);
        EXPECT_EQ(r.spawns.size(), 1u) << n;
        EXPECT_EQ(r.pulses.size(), 1u) << n;
        EXPECT_NEAR(r.off, 1.7, kFrame) << n;
        runner.scene().Destroy(burst.gameObject());
        runner.Step();
    }
}

TEST_F(BurstScene, EnablingItAgainStartsAFreshBurst) {
    CoinsCollectSpawner& burst = Make(3, 0.3f, 0.8f);
    Begin(burst);
    // The first burst is over at 0.3 + 0.8 + 0.5 = 1.6 s, so activating it again is a real switch
    // from off to on.
    runner.StepSeconds(1.7);
    ASSERT_FALSE(burst.gameObject().activeSelf());
    ASSERT_TRUE(CoinsUnder(*burst.parent).empty());
    Begin(burst);
    // The counter runs down from 3 and has already dropped by one when activation returns.
    EXPECT_EQ(burst.coinCounter, 2) << "the first coin of the new burst is out";
    BurstRecord r;
    r.Run(runner, burst, 2.0);
    ASSERT_EQ(r.spawns.size(), 3u);
    EXPECT_NEAR(r.spawns[2], 0.2, kFrame);
    EXPECT_NEAR(r.off, 1.6, kFrame);
    // Counts both bursts, three pulses each, since the list was last reset when the fixture was
    // built.
    EXPECT_EQ(Pulses().size(), 6u);
}

TEST_F(BurstScene, WithoutItsReferencesItSaysSoAndSpawnsNothing) {
    CoinsCollectSpawner& burst = Make(3, 0.3f, 0.2f);
    burst.coin = nullptr;
    // Must exist before Begin, because the complaint is logged during the activation.
    LogCapture log;
    Begin(burst);
    EXPECT_TRUE(log.Contains("pointStart, parent and coin must be set"));
    // Covers the full 0.3 + 0.2 + 0.5 s after which the burst switches off, coins or none.
    runner.StepSeconds(1.0);
    EXPECT_TRUE(CoinsUnder(*burst.parent).empty());
    EXPECT_FALSE(burst.gameObject().activeSelf()) << "it still switches itself off";
}

// The payout of a won race in the real scene: the panel's coins come out of its coin icon on the
// burst's interval, every hop pulses once, and the burst is over before the level reloads.
TEST(CoinBurst, TheWinPanelsPayoutBurstsItsCoinsToTheCoinCounter) {
    GameSceneFixture scene(4);
    std::vector<nlohmann::ordered_json> events;
    // The listener holds a reference to the local list, so it is removed at the end of the test
    // before that list goes away.
    RaceEvents::Listen([&](const std::string& ev, const RaceEvents::Fields& f) {
        if (ev == "burst") events.push_back(f.ToJson());
    });
    UIManager::instance->SetWinPanelScore(45);
    UIManager::instance->ShowWinPanel();
    // The next button becomes usable only after its delay; the small margin steps past the edge.
    scene.runner->StepSeconds(WinPanel::kNextButtonDelay + 0.05);
    WinPanel& panel = *WinPanel::ins;
    Button& next = *panel.netLevelButton->GetComponent<Button>();
    ASSERT_TRUE(scene.runner->scene().System<UiSystem>().Click(next));
    ASSERT_TRUE(panel.coinsBonus->activeSelf());
    const CoinsCollectSpawner& burst = *panel.coinsBonus->GetComponent<CoinsCollectSpawner>();
    ASSERT_EQ(CoinsCollectSpawner::instance.get(), &burst);
    const int n = burst.numberOfCoins;
    // The scene's own settings are read here, so the expected times below follow them if they are
    // retuned.
    const double T = burst.TimeSpwaning, flight = burst.TimeFlying;
    ASSERT_GT(n, 1);
    const int loads = scene.runner->scene().loadCount();
    const glm::vec2 counter(burst.pointEnd->transform().position());

    BurstRecord r;
    // Stops a tenth of a second after the expected switch-off, early enough to show that the level
    // has not reloaded yet.
    r.Run(*scene.runner, burst, T + flight + 0.5 + 0.1);
    ASSERT_EQ(r.spawns.size(), static_cast<size_t>(n));
    for (size_t i = 0; i < r.spawns.size(); ++i) EXPECT_NEAR(r.spawns[i], T * static_cast<double>(i) / n, kFrame) << i;
    EXPECT_NEAR(r.off, T + flight + 0.5, kFrame);
    EXPECT_EQ(r.pulses.size(), static_cast<size_t>(n));
    EXPECT_EQ(scene.runner->scene().loadCount(), loads) << "the burst is over before the reload";
    // One event for each coin and one for the switch-off, with coins numbered from 0.
    ASSERT_EQ(events.size(), static_cast<size_t>(n + 1));
    EXPECT_EQ(events.front().dump(), R"({"coin":0})");
    EXPECT_EQ(events.back().dump(), R"({"off":true})");
    EXPECT_LT(counter.y, 1280.0f);
    EXPECT_GT(counter.x, 720.0f * 0.75f) << "the counter is the HUD's, top right";
    RaceEvents::Listen(nullptr);
}

// While the payout's coins land the HUD's counter and the card's amount count up with them, coin
// by coin, to the balance the store is given only at the end.
TEST(CoinBurst, TheCounterTicksUpAsEachCoinLandsAndTheStoreIsCreditedAtTheEnd) {
    GameSceneFixture scene(4);
    scene.store.SetInt("CoinSaveID", 100);
    // The balance is put in the store first and the scene loaded again, so the counter starts from
    // 100.
    scene.runner->scene().LoadScene(GameScene::kIndex);
    scene.runner->Step(2);
    const UIManager& ui = *UIManager::instance;
    ASSERT_EQ(ui.coinsValueText->text(), "100");
    UIManager::instance->SetWinPanelScore(45);
    UIManager::instance->ShowWinPanel();
    scene.runner->StepSeconds(WinPanel::kNextButtonDelay + 0.05);
    WinPanel& panel = *WinPanel::ins;
    ASSERT_TRUE(scene.runner->scene().System<UiSystem>().Click(*panel.netLevelButton->GetComponent<Button>()));
    const Text& paid = *scene.runner->scene().Find("paid", true)->GetComponent<Text>();

    // Holds each distinct amount shown, in order, beginning with the opening balance.
    std::vector<int> counts{100};
    const int loads = scene.runner->scene().loadCount();
    for (;;) {
        scene.runner->Step();
        // Leaves before touching the texts, since ui and paid refer to objects of the scene that
        // the reload replaces. The reload is also the loop's only way out.
        if (scene.runner->scene().loadCount() != loads) break;
        const int shown = std::stoi(ui.coinsValueText->text());
        if (shown != counts.back()) counts.push_back(shown);
        // The card shows what has landed so far: a counter at 118 goes with +18.
        EXPECT_EQ(paid.text(), "+" + std::to_string(shown - 100));
        // Once the full 145 is shown the credit may come at any frame, so the store is checked
        // only below that.
        if (shown < 145) {
            EXPECT_EQ(scene.store.GetInt("CoinSaveID"), 100) << "credited at the end, not as coins land";
        }
    }
    EXPECT_EQ(counts.back(), 145);
    // The opening 100 and at least five further amounts, so a single jump to 145 would fail.
    EXPECT_GE(counts.size(), 6u) << "it ticks, coin by coin";
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_EQ(scene.store.GetInt("CoinSaveID"), 145);
}

}  // namespace
}  // namespace medley
