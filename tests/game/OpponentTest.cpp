/*
 * Races the opponents through the real game scene and judges them mostly by the events they send
 * out. OpponentRace prepares storage, the random seed and the listener, builds the scene with two
 * opponents, starts the race and halts the player; the tests then step frames until something
 * happens. The listener stores each event together with the opponent's position and speed at that
 * moment, because the racer has moved on by the time a test looks. Read takes the expected areas
 * and jumps from the built track, so the events are compared with the level itself. The set-up
 * order matters: storage, seed and listener must be in place before the scene is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Platform.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Storage.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/EnemyCharcter.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/content/GameScene.h"
#include "game/content/RacerContent.h"
#include "game/content/TrackLayout.h"
#include "game/core/EndResultArea.h"
#include "game/core/GameManager.h"
#include "game/core/JumpArea_Collider.h"
#include "game/core/LevelManager.h"
#include "game/core/RaceEvents.h"
#include "game/ui/UIManager.h"

namespace medley {
namespace {

// One recorded event with a snapshot of the racer behind it. For events of anyone but an opponent,
// at and speed stay zero.
struct Event {
    std::string ev;
    nlohmann::ordered_json fields;
    // The event's racer as it went out.
    glm::vec3 at;
    float speed;
    double time;
};

// The real game scene for one level and seed, racing the content's opponents, with the event feed
// recorded. The start button is pressed and the race runs until the racers move.
class OpponentRace {
public:
    explicit OpponentRace(int levelNumber, std::uint32_t seed = 1) {
        Platform::Reset();
        store.SetInt("LevelSaveID", levelNumber);
        Storage::Use(&store);
        Random::Seed(seed);
        // The callback holds this, so the object must stay where it is while listening, and the
        // destructor must take the callback away.
        RaceEvents::Listen([this](const std::string& ev, const RaceEvents::Fields& fields) {
            Event e{ev, fields.ToJson(), glm::vec3(0.0f), 0.0f, Time::time()};
            // Events may arrive while the scene is still being built, before there is a level
            // manager to look the racer up in.
            if (LevelManager::instance && fields.value("racer", "").starts_with("opponent")) {
                // The name is the word opponent, eight letters, and then the index: opponent1
                // gives 1.
                const EnemyCharcter& racer = opponent(std::stoi(std::string(fields.value("racer", "").substr(8))));
                e.at = racer.transform().position();
                e.speed = racer.runSpeed;
            }
            events.push_back(e);
        });
        runner = std::make_unique<HeadlessRunner>([](Scene& s) {
            GameScene::Build(s, {});
            auto& level = *s.FindObjectOfType<LevelManager>();
            // The scene's own opponents are swapped for the content's during the build, so the
            // first frame already finds the final pair in the level's list.
            for (const Ref<EnemyCharcter>& bare : level.enemyCharcter) s.Destroy(bare->gameObject());
            level.enemyCharcter = {&AddOpponent(s, 0, true), &AddOpponent(s, 1, false)};
            // What the race reaches of the HUD, where the scene does not give it yet.
            auto& ui = *s.FindObjectOfType<UIManager>();
            // The fallbacks fill only empty references and start inactive, so a later check that
            // the loss panel is active means the race opened it.
            if (!ui.inGameHolder) ui.inGameHolder = s.CreateObject("inGameHolder", nullptr, false);
            if (!ui.lossPanel) ui.lossPanel = s.CreateObject("lossPanel", nullptr, false);
            if (!ui.enemyImageRect) ui.enemyImageRect = RectTransform::Create(s, "enemyImage", nullptr);
        });
        runner->Step();
        UIManager::instance->OnStartButtonPressed();
        runner->StepSeconds(0.8);
        // The player stands at the start, out of every volume, so only the opponents decide the race.
        player().StopMoving();
    }
    ~OpponentRace() {
        // The listener goes first because it writes to this object. Then the scene is torn down
        // while Storage still points at a live store, and only after that is the store detached.
        RaceEvents::Listen(nullptr);
        runner.reset();
        Storage::Use(nullptr);
    }

    LevelManager& level() const { return *LevelManager::instance; }
    EnemyCharcter& opponent(int i) const { return *level().enemyCharcter.at(static_cast<size_t>(i)); }
    PlayercharcterHolder& player() const { return *level().playercharcterHolder; }

    // Gives copies in the order they were sent. An empty ev matches every kind, and events without
    // a racer field are passed over.
    std::vector<Event> Of(const std::string& racer, const std::string& ev = "") const {
        std::vector<Event> out;
        for (const Event& e : events)
            if (e.fields.value("racer", "") == racer && (ev.empty() || e.ev == ev)) out.push_back(e);
        return out;
    }
    int Count(const std::string& ev) const {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.ev == ev; }));
    }
    // Steps until the predicate holds, at most `seconds`; false when it never did.
    template <class Pred>
    bool RunUntil(Pred done, double seconds) {
        // Seconds become whole frames at 60 a second, so 2.0 allows 120. The predicate is tested
        // before each step and once after the last, so a condition that already holds costs no
        // frame.
        for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
            if (done()) return true;
            runner->Step();
        }
        return done();
    }

    MemoryStore store;
    std::unique_ptr<HeadlessRunner> runner;
    std::vector<Event> events;
};

struct Zone {
    std::string kind;
    float landZ;
};

// The areas between start and finish, and their jump zones in track order.
struct Track {
    std::vector<std::string> areaStates;
    std::vector<Zone> zones;
};

Track Read(const LevelManager& level) {
    Track track;
    const auto& placed = level.SpwnedRoadHolder->transform().children();
    // The first and last placed areas are the start and the finish. Writing the limit as i + 1
    // keeps the unsigned arithmetic from wrapping when nothing is placed.
    for (size_t i = 1; i + 1 < placed.size(); ++i) {
        const GameObject& area = placed[i]->gameObject();
        track.areaStates.emplace_back(ToString(area.GetComponent<GroundArea>()->playerState));
        auto zones = area.GetComponentsInChildren<JumpArea_Collider>();
        // Children come in hierarchy order, while the racers meet the zones by rising z. The
        // events are matched by position in this list, so it has to follow the track.
        std::sort(zones.begin(), zones.end(), [](auto* a, auto* b) {
            return a->transform().position().z < b->transform().position().z;
        });
        // Indexed by the numeric value of jumpType, so the order must match that enum. The words
        // are the ones jump events carry in their kind field.
        static const char* const kinds[] = {"air", "obstacle", "gymnastics"};
        for (const JumpArea_Collider* zone : zones)
            track.zones.push_back(
                {kinds[static_cast<int>(zone->jumpType)], zone->endJumpPoint->transform().position().z});
    }
    return track;
}

TEST(Opponent, RacesEveryAreaInItsStateJumpsEveryZoneAndByFinishingFirstLosesThePlayerTheRace) {
    // Level 26 races two opponents; between them the two tracks hold every state and kind of jump.
    const std::pair<std::uint32_t, std::vector<std::string>> tracks[] = {
        {5u, {"jumpingObstacle", "jumpingInAir", "gymnastics"}}, {6u, {"swimming", "skateBoard", "runningNormal"}}};
    for (const auto& [seed, holds] : tracks) {
        SCOPED_TRACE(seed);
        OpponentRace race(26, seed);
        LevelManager& level = race.level();
        const Track track = Read(level);
        // Guards the choice of seeds: should a seed ever give another track, the test stops here
        // and does not pass with a state left untried.
        for (const std::string& state : holds)
            ASSERT_NE(std::find(track.areaStates.begin(), track.areaStates.end(), state), track.areaStates.end())
                << "the seed's track should hold " << state;
        // The lanes are noted before the jumps, so each landing can be checked for sideways drift
        // against the racer's own lane.
        const float laneX[] = {race.opponent(0).transform().position().x, race.opponent(1).transform().position().x};

        ASSERT_TRUE(race.RunUntil([&] { return race.Count("finish") > 0; }, 90.0));
        // A copy taken at the finish, because the frames stepped further down add more events to
        // the live list.
        const std::vector<Event> upToFinish = race.events;
        std::string winner;
        for (const Event& e : upToFinish)
            if (e.ev == "finish") winner = e.fields["racer"];
        EXPECT_FALSE(level.isPlaying);
        EXPECT_FALSE(UIManager::instance->inGameHolder->activeSelf());
        ASSERT_EQ(race.Count("result"), 1);
        // The count asserted above means the search finds an event, so its result can be
        // dereferenced.
        EXPECT_EQ(std::find_if(upToFinish.begin(), upToFinish.end(), [](const Event& e) { return e.ev == "result"; })
                      ->fields["outcome"],
                  "loss");

        for (int i = 0; i < 2; ++i) {
            const std::string racer = "opponent" + std::to_string(i);
            SCOPED_TRACE(racer);
            const bool won = racer == winner;
            std::vector<Event> own;
            for (const Event& e : upToFinish)
                if (e.fields.value("racer", "") == racer) own.push_back(e);

            // Every area volume switches the racer at once to the area's state and its speed.
            const EnemyCharcter& opponent = race.opponent(i);
            // Only plain running and the skateboard have speeds of their own; every other state,
            // swimming and the jumping ones included, uses startRunSpeed.
            const auto speedOf = [&](const std::string& state) {
                return state == "runningNormal" ? opponent.normalRunningSpeed
                       : state == "skateBoard"  ? opponent.skateSpeed
                                                : opponent.startRunSpeed;
            };
            size_t areas = 0;
            for (size_t k = 0; k < own.size(); ++k) {
                if (own[k].ev != "area") continue;
                ASSERT_LT(areas, track.areaStates.size());
                EXPECT_EQ(own[k].fields["index"], static_cast<int>(areas));
                EXPECT_EQ(own[k].fields["state"], track.areaStates[areas]);
                // The state event must come directly after the area event in the racer's own list,
                // with the new speed already set when it goes out. Indexes count from zero at the
                // first area after the start.
                ASSERT_LT(k + 1, own.size());
                EXPECT_EQ(own[k + 1].ev, "state");
                EXPECT_EQ(own[k + 1].fields["state"], track.areaStates[areas]);
                EXPECT_EQ(own[k + 1].speed, speedOf(track.areaStates[areas]));
                ++areas;
            }
            // Every zone launches its own kind of jump, which lands in the lane at the zone's end point.
            // It runs on after a hold of its own per kind, counted from take-off.
            const std::map<std::string, double> hold{{"air", 1.01}, {"obstacle", 2.5}, {"gymnastics", 1.75}};
            size_t jumps = 0, lands = 0;
            double tookOff = 0.0;
            for (const Event& e : own) {
                if (e.ev == "jump") {
                    tookOff = e.time;
                    ASSERT_LT(jumps, track.zones.size());
                    EXPECT_EQ(e.fields["kind"], track.zones[jumps].kind);
                    // Both counters are compared before jumps goes up, so they are equal only when
                    // every earlier jump has landed. At a landing jumps is therefore exactly one
                    // ahead.
                    EXPECT_EQ(jumps, lands) << "no jump starts before the last one has landed";
                    ++jumps;
                } else if (e.ev == "land") {
                    ASSERT_EQ(lands + 1, jumps);
                    EXPECT_NEAR(e.at.z, track.zones[lands].landZ, 1e-3f);
                    EXPECT_NEAR(e.at.y, 0.0f, 1e-4f);
                    EXPECT_FLOAT_EQ(e.at.x, laneX[i]);
                    // The allowance is two frames: an obstacle jump taken at 10.0 s has to report
                    // its landing between about 12.47 and 12.53 s.
                    EXPECT_NEAR(e.time - tookOff, hold.at(track.zones[lands].kind), 1.0 / 30);
                    ++lands;
                }
            }
            // Only the winner has covered the whole track by now. The other racer's events stop
            // partway, so for it the checks above hold just for the areas and jumps it reached.
            if (won) {
                EXPECT_EQ(areas, track.areaStates.size());
                EXPECT_EQ(lands, track.zones.size());
                EXPECT_EQ(own.back().ev, "finish");
                EXPECT_FALSE(race.opponent(i).isMoving) << "the winner stands at the line";
            }
        }

        // The loss podium: every opponent stops in its running gear, the panel follows.
        race.runner->StepSeconds(0.25);
        EXPECT_TRUE(level.endResultArea->gameObject().activeSelf());
        for (int i = 0; i < 2; ++i) {
            EXPECT_FALSE(race.opponent(i).isPlaying);
            EXPECT_TRUE(race.opponent(i).playerRef->runningBasic->activeSelf());
        }
        // A quarter of a second after the finish the podium is up but the panel is not. Two more
        // seconds are enough for it to open, once.
        EXPECT_EQ(race.Count("panel"), 0);
        race.runner->StepSeconds(2.0);
        EXPECT_TRUE(UIManager::instance->lossPanel->activeSelf());
        ASSERT_EQ(race.Count("panel"), 1);
        EXPECT_EQ(race.events.back().fields["name"], "loss");
    }
}

TEST(Opponent, ADeathVolumeStopsTheOpponentWhileTheRaceGoesOn) {
    OpponentRace race(3);
    EnemyCharcter& racer = race.opponent(0);
    const glm::vec3 at = racer.transform().position();
    GameObject& pit = race.runner->scene().CreateObject("pit");
    pit.tag = "death";
    // One unit ahead in the racer's lane. The box is 0.2 deep and reaches from the ground to a
    // height of 1, so its near face is 0.9 ahead of where the racer was.
    pit.transform().SetPosition({at.x, 0.5f, at.z + 1.0f});
    auto& volume = pit.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.SetSize({0.8f, 1.0f, 0.2f});

    ASSERT_TRUE(race.RunUntil([&] { return !racer.isMoving; }, 2.0));
    const float stoppedAt = racer.transform().position().z;
    // Shows that the racer ran some way before it stopped, and was not standing still from the
    // beginning.
    EXPECT_GT(stoppedAt, at.z + 0.3f);
    race.runner->StepSeconds(5.0);
    EXPECT_FLOAT_EQ(racer.transform().position().z, stoppedAt);
    EXPECT_TRUE(race.level().isPlaying);
    EXPECT_EQ(race.Count("result"), 0);
    EXPECT_EQ(race.Count("panel"), 0);
    // The HUD avatar was last told where the racer stopped (within the step it was moved in).
    const glm::vec3 finish = race.level().endLinePoint->endTrackMarker->transform().position();
    EXPECT_EQ(racer.endPoint, finish);
    // The distance is measured from the start line, not from at, since the racer had already run a
    // little when the test read its position.
    EXPECT_NEAR(racer.totalDistance, glm::distance(glm::vec3(at.x, 0, TrackLayout::kStartZ), finish), 1e-4f);
    const UIManager& ui = *UIManager::instance;
    // The share of the way done: with 40 of 50 units left it is 0.2. The tolerance is the width of
    // 0.002 of progress on the bar, so it follows the bar's scale.
    const float progress = 1.0f - glm::distance(racer.transform().position(), finish) / racer.totalDistance;
    EXPECT_NEAR(ui.enemyImageRect->anchoredPosition().x, ui.AvatarX(progress), ui.AvatarX(0.002f) - ui.AvatarX(0.0f));
}

TEST(Opponent, ThePlayersWinStopsItOnTheSpotEvenInTheAir) {
    OpponentRace race(3);  // hurdles, water and running; one opponent
    EnemyCharcter& racer = race.opponent(0);
    ASSERT_TRUE(race.RunUntil([&] { return !race.Of("opponent0", "jump").empty(); }, 60.0));
    // The outfit checks below are about the gear of an obstacle jump, so the test goes no further
    // with another kind.
    ASSERT_EQ(racer.playerState, PlayerState::jumpingObstacle);
    race.level().LevelCompleted();
    EXPECT_FALSE(racer.isMoving);
    EXPECT_FALSE(racer.isPlaying);
    const PlayerRefrences& outfit = *racer.playerRef;
    EXPECT_TRUE(outfit.runningBasic->activeSelf());
    EXPECT_FALSE(outfit.safetyiesobjects->activeSelf());
    EXPECT_FALSE(outfit.jumpFarAdvanced->activeSelf());

    // Longer than the 2.5 s hold of an obstacle jump, so the jump's own sequence has run to its
    // end.
    race.runner->StepSeconds(3.0);  // the jump lands and its hold runs out
    // The end of the hold switches isMoving back on even though the race is over. The position
    // checks that follow show that this flag alone does not carry the racer forward.
    EXPECT_TRUE(racer.isMoving);
    EXPECT_FALSE(outfit.jumpStick->activeSelf());
    const glm::vec3 landed = racer.transform().position();
    race.runner->StepSeconds(1.0);
    EXPECT_EQ(racer.transform().position(), landed) << "with the race over nothing moves it";
    EXPECT_EQ(racer.animator->currentState(), "Lose");

    // The second opponent of a one-opponent level never had a first frame and ignores it all.
    const EnemyCharcter& idle = race.opponent(1);
    EXPECT_FALSE(idle.startCalled);
    EXPECT_EQ(idle.playerState, PlayerState::idle);
    EXPECT_FALSE(idle.isPlaying);
    EXPECT_TRUE(idle.playerRef->runningBasic->activeSelf());
    EXPECT_EQ(idle.transform().position().z, TrackLayout::kStartZ);
}

TEST(Opponent, EachOpponentRunsAtItsOwnDrawnSpeed) {
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        // Level 12 races both opponents, which comparing two drawn speeds needs.
        OpponentRace race(12, seed);
        const EnemyCharcter& a = race.opponent(0);
        const EnemyCharcter& b = race.opponent(1);
        for (const EnemyCharcter* racer : {&a, &b}) {
            EXPECT_GE(racer->normalRunningSpeed, 2.0f - 0.1f);
            EXPECT_LE(racer->normalRunningSpeed, 2.0f + 0.12f);
            // On the start area the racer runs at its normal speed, so the drawn value is the one
            // that decides the distances measured below.
            EXPECT_EQ(racer->runSpeed, racer->normalRunningSpeed);
        }
        EXPECT_NE(a.normalRunningSpeed, b.normalRunningSpeed);
        race.runner->StepSeconds(1.0);  // both still on the start area
        const float runA = a.transform().position().z - TrackLayout::kStartZ;
        const float runB = b.transform().position().z - TrackLayout::kStartZ;
        // Asserted before dividing by runB. It also makes sure both have run far enough for the
        // ratio to mean something.
        ASSERT_GT(runB, 1.5f);
        // Both have run for the same time, so it cancels out: speeds of 2.1 and 2.0 would give
        // distances in the ratio 1.05.
        EXPECT_NEAR(runA / runB, a.normalRunningSpeed / b.normalRunningSpeed, 1e-4f);
    }
}

}  // namespace
}  // namespace medley
