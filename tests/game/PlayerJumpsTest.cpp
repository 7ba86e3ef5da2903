/*
 * Runs whole races frame by frame without a display and checks how the player behaves at jump
 * zones, barriers, a death volume and the finish line. A typical test puts the player just short
 * of a volume, presses a state, steps until a condition holds, then checks the clock, the pose,
 * the panels and the recorded events. Feed stores position and time inside the event callback, so
 * timing checks do not depend on when the test looks. It reads the current LevelManager there, so
 * a Feed is created after its race and destroyed before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "game/audio/AudioManagerMain.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/content/Shapes.h"
#include "game/content/TrackLayout.h"
#include "game/core/EndResultArea.h"
#include "game/core/GameTags.h"
#include "game/core/JumpArea_Collider.h"
#include "game/core/MyObjectPool.h"
#include "game/core/RaceEvents.h"
#include "game/effects/EmojiParticles_Manager.h"
#include "PlayerRaceFixture.h"

namespace medley {
namespace {

// Upper slack for the timing checks: a wait can end only on a frame, so it may run over by less
// than one.
constexpr double kFrame = HeadlessRunner::kFrameSeconds;
// Long enough for any jump, walk or panel delay these tests wait for.
constexpr int kFrameLimit = 600;

// Everything the event feed says, with where the player stood and the clock when it said it.
class Feed {
public:
    struct Entry {
        std::string ev;
        nlohmann::ordered_json fields;
        glm::vec3 playerAt;
        double time;
    };

    // The position is read as the event is told. By the time a stepping loop returns, the player
    // may have moved on.
    Feed() {
        RaceEvents::Listen([this](const std::string& ev, const RaceEvents::Fields& fields) {
            entries.push_back({ev, fields.ToJson(), LevelManager::instance->playercharcterHolder->transform().position(),
                               Time::time()});
        });
    }
    // The callback holds this object's address, so it is withdrawn before the entries go away.
    ~Feed() { RaceEvents::Listen(nullptr); }
    // A copy would not be registered, and its destructor would still cut off the original's
    // listener.
    Feed(const Feed&) = delete;
    Feed& operator=(const Feed&) = delete;

    // Returns copies, so a test can keep one entry after the returned vector is gone. An event
    // without a "racer" field reads as "" and is left out.
    std::vector<Entry> Player(const std::string& ev) const {
        std::vector<Entry> out;
        for (const Entry& e : entries)
            if (e.ev == ev && e.fields.value("racer", "") == "player") out.push_back(e);
        return out;
    }
    // Counts whichever racer the event names, or none. The race's "result" event is counted this
    // way.
    int Count(const std::string& ev) const {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.ev == ev; }));
    }

    std::vector<Entry> entries;
};

// Counts the player's entries into the volume it sits on, to show the player really touched it.
class TouchProbe : public Component {
public:
    // Counts contacts even when the game ignores them, which lets a test tell "touched and
    // ignored" from "never reached".
    void OnTriggerEnter(Collider& other) override {
        if (other.CompareTag(GameTags::playerTag)) ++touches;
    }
    int touches = 0;
};

// The area's jump zones, nearest the start first.
std::vector<JumpArea_Collider*> Zones(const GroundArea& area) {
    auto zones = area.GetComponentsInChildren<JumpArea_Collider>();
    // Callers take front() as the first zone on the player's way, so the order must come from the
    // track and not from the component search.
    std::sort(zones.begin(), zones.end(), [](const auto* a, const auto* b) {
        return a->transform().position().z < b->transform().position().z;
    });
    return zones;
}

// The area's barriers, nearest the start first.
std::vector<GameObject*> Barriers(const GroundArea& area) {
    std::vector<GameObject*> out;
    // Goes through colliders, so an object with two matching colliders would be listed twice.
    for (Collider* c : area.GetComponentsInChildren<Collider>())
        if (c->CompareTag(GameTags::jumpObstacleTag)) out.push_back(&c->gameObject());
    std::sort(out.begin(), out.end(),
              [](const auto* a, const auto* b) { return a->transform().position().z < b->transform().position().z; });
    return out;
}

// The volume must carry a Collider on its own object, because the result is dereferenced
// unchecked.
float FarEnd(const Component& volume) { return volume.GetComponent<Collider>()->worldBounds().max.z; }

// Steps frames until the condition holds; false when it never does.
template <class Cond>
bool StepUntil(PlayerRace& race, Cond cond) {
    // Steps before it tests, so at least one frame runs even if the condition already holds. The
    // condition is evaluated once after each step, and several tests rely on that to sample a
    // height or latch a flag inside it.
    for (int i = 0; i < kFrameLimit; ++i) {
        race.runner->Step();
        if (cond()) return true;
    }
    return false;
}

// A race in which the player has just entered the first area of this state and switched to `pressed`.
struct InArea : PlayerRace {
    // The base is built before the member, so the seeded race already exists when Find looks up
    // the area. Find's result is dereferenced, so the level and seed must really place an area of
    // that state.
    InArea(int levelNumber, PlayerState areaState, PlayerState pressed)
        : PlayerRace(levelNumber, SeedWith(levelNumber, areaState)), area(*Find(areaState)) {
        PlaceBefore(area);
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and gtest
        // does not allow that in a constructor.
        EXPECT_TRUE(RunInto(area));
        Press(pressed);
    }
    GroundArea& area;
};

// Shared by the table-driven tests, which need air jump, obstacle and gymnastics areas to be
// available on one level.
constexpr int kEveryAreaLevel = 26;

TEST(PlayerJumps, EachJumpLandsOnTheZonesMarkAtTakeOffHeightAndRunsOnAfterItsWait) {
    // Times are in seconds. firstWait runs from the stop at the zone to take-off, waitAfterTakeOff
    // from there to landing, and power is the height gained. For gymnastics that is 0.15 + 1.85,
    // so about 2 s from contact to landing.
    struct Row {
        PlayerState state;
        const char* kind;
        const char* pose;
        double firstWait, power, waitAfterTakeOff;
        bool stick;
    };
    const Row rows[] = {
        {PlayerState::jumpingInAir, "air", "JumpAir", 0.0, 0.75, 1.01, false},
        {PlayerState::jumpingObstacle, "obstacle", "JumpObstacle", 0.0, 0.85, 2.25, true},
        {PlayerState::gymnastics, "gymnastics", "Vault", 0.15, 0.65, 1.85, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        InArea race(kEveryAreaLevel, row.state, row.state);
        PlayercharcterHolder& p = race.player();
        const JumpArea_Collider& zone = *Zones(race.area).front();
        const float endZ = zone.endJumpPoint->transform().position().z;
        AudioSource& effects = *AudioManagerMain::instance->effectsSource;
        // Created once the area is entered and the state pressed, so events from the set-up are
        // not in the record.
        Feed feed;

        ASSERT_TRUE(StepUntil(race, [&] { return !p.isMoving; })) << "the zone stops the run";
        const double contact = Time::time();
        // The jump may already have been told in the frame that stopped the run, and this loop
        // still steps once more. That does no harm, since the check below uses the time stored
        // with the event.
        ASSERT_TRUE(StepUntil(race, [&] { return !feed.Player("jump").empty(); }));
        const Feed::Entry takeOff = feed.Player("jump").front();
        EXPECT_EQ(takeOff.fields.value("kind", ""), row.kind);
        // The wait must fall between its nominal length and one frame more; 1e-6 absorbs rounding
        // in the summed clock. With firstWait 0.15, take-off at 0.149 s fails and at 0.15 s
        // passes.
        EXPECT_GE(takeOff.time - contact, row.firstWait - 1e-6);
        EXPECT_LT(takeOff.time - contact, row.firstWait + kFrame);
        EXPECT_EQ(p.animator->currentState(), row.pose);
        EXPECT_GE(effects.oneShotCount(), 1) << "the jump's sound";
        EXPECT_FALSE(p.runSmokeParticles->isEmitting());
        EXPECT_EQ(race.outfit().jumpStick->activeSelf(), row.stick);

        // Starts at take-off height and is raised once per frame. The sampled top can lie slightly
        // under the true top of the arc, hence the 0.005 tolerance further down.
        float peak = takeOff.playerAt.y;
        ASSERT_TRUE(StepUntil(race, [&] {
            peak = std::max(peak, p.transform().position().y);
            return !feed.Player("land").empty();
        }));
        const Feed::Entry landing = feed.Player("land").front();
        EXPECT_GE(landing.time - takeOff.time, row.waitAfterTakeOff - 1e-6);
        EXPECT_LT(landing.time - takeOff.time, row.waitAfterTakeOff + kFrame);
        // An exact comparison: x and y must come back unchanged from take-off and z must equal the
        // mark's, so a landing that is merely close fails.
        EXPECT_EQ(landing.playerAt, glm::vec3(takeOff.playerAt.x, takeOff.playerAt.y, endZ))
            << "along the track only, down at take-off height";
        EXPECT_NEAR(peak - takeOff.playerAt.y, row.power, 0.005);
        EXPECT_EQ(feed.Player("jump").size(), 1u);

        EXPECT_TRUE(p.isMoving);
        EXPECT_TRUE(p.runSmokeParticles->isEmitting());
        EXPECT_TRUE(p.loopAudioSource->isPlaying());
        EXPECT_EQ(p.loopAudioSource->clip, p.runClip);
        EXPECT_FALSE(race.outfit().jumpStick->activeSelf()) << "the landing puts any stick away";
        // A few frames are enough to show movement, as the landing was exactly on endZ and any
        // step forward exceeds it.
        race.runner->Step(6);
        EXPECT_GT(race.z(), endZ) << "and runs on";
    }
}

// The pairs include other jump states as well as plain ones, so a zone that reacted to just any
// jump state would fail here.
TEST(PlayerJumps, AZoneOnlyJumpsInItsOwnState) {
    struct Row {
        PlayerState area, pressed;
    };
    const Row rows[] = {
        {PlayerState::jumpingObstacle, PlayerState::runningNormal},
        {PlayerState::jumpingObstacle, PlayerState::gymnastics},
        {PlayerState::jumpingInAir, PlayerState::jumpingObstacle},
        {PlayerState::jumpingInAir, PlayerState::skateBoard},
        {PlayerState::gymnastics, PlayerState::jumpingInAir},
        {PlayerState::gymnastics, PlayerState::swimming},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(ToString(row.area)) + " / " + std::string(ToString(row.pressed)));
        InArea race(kEveryAreaLevel, row.area, row.pressed);
        PlayercharcterHolder& p = race.player();
        // The target lies 0.3 beyond the zone's far side, so the player has gone through the whole
        // volume before the loop ends.
        const float pastZone = FarEnd(*Zones(race.area).front()) + 0.3f;
        Feed feed;
        bool stopped = false;
        ASSERT_TRUE(StepUntil(race, [&] {
            // Latched on each frame, because a halt that ended before the loop did would not show
            // in isMoving afterwards.
            stopped = stopped || !p.isMoving;
            return race.z() > pastZone;
        }));
        EXPECT_FALSE(stopped);
        EXPECT_TRUE(feed.Player("jump").empty());
        EXPECT_EQ(p.playerState, row.pressed);
    }
}

TEST(PlayerJumps, ASecondZoneReachedInTheAirStartsNothing) {
    PlayerRace race(1, 1);  // the tutorial opens with hurdles
    PlayercharcterHolder& p = race.player();
    GroundArea& hurdles = *race.Find(PlayerState::jumpingObstacle);
    const auto zones = Zones(hurdles);
    ASSERT_EQ(zones.size(), 2u);
    // A jump from the first zone long enough to sail through the second.
    GameObject& mark = *zones[0]->endJumpPoint;
    // Moving the first zone's mark onto the second's stretches the first jump over the second zone
    // and the barrier there.
    mark.transform().SetPosition(zones[1]->endJumpPoint->transform().position());
    // Without the probe the test would also pass if the arc never met the second zone.
    auto& probe = zones[1]->gameObject().AddComponent<TouchProbe>();
    race.PlaceBefore(hurdles);
    ASSERT_TRUE(race.RunInto(hurdles));
    race.Press(PlayerState::jumpingObstacle);
    Feed feed;

    ASSERT_TRUE(StepUntil(race, [&] { return !feed.Player("land").empty(); }));
    EXPECT_GE(probe.touches, 1) << "the second zone was reached in the air";
    EXPECT_EQ(feed.Player("jump").size(), 1u);
    EXPECT_EQ(feed.Player("land").front().playerAt.z, mark.transform().position().z);
    // Gives a jump that was merely put off until after landing time to show up.
    race.runner->Step(30);
    EXPECT_EQ(feed.Player("jump").size(), 1u);
    EXPECT_TRUE(p.isPlaying) << "the barrier under the arc was ignored too";
}

// Both halves use the same first barrier and the same probe. What differs is whether the player
// meets it in mid-jump or on the track.
TEST(PlayerJumps, ABarrierIsClearedInTheAirButTripsARunner) {
    {
        SCOPED_TRACE("in the air");
        PlayerRace race(1, 1);
        PlayercharcterHolder& p = race.player();
        GroundArea& hurdles = *race.Find(PlayerState::jumpingObstacle);
        auto& probe = Barriers(hurdles).front()->AddComponent<TouchProbe>();
        race.PlaceBefore(hurdles);
        ASSERT_TRUE(race.RunInto(hurdles));
        race.Press(PlayerState::jumpingObstacle);
        Feed feed;
        ASSERT_TRUE(StepUntil(race, [&] { return !feed.Player("land").empty(); }));
        EXPECT_EQ(probe.touches, 1);
        // Longer than the 2 s between a trip and the loss panel, so a trip during the jump would
        // be visible by now.
        race.runner->StepSeconds(2.5);
        EXPECT_TRUE(p.isPlaying);
        EXPECT_FALSE(race.lossPanelShown());
        EXPECT_TRUE(race.controlsShown());
    }
    for (const PlayerState state : {PlayerState::runningNormal, PlayerState::swimming}) {
        SCOPED_TRACE(std::string("running into it, ") + std::string(ToString(state)));
        PlayerRace race(1, 1);
        PlayercharcterHolder& p = race.player();
        GroundArea& hurdles = *race.Find(PlayerState::jumpingObstacle);
        auto& probe = Barriers(hurdles).front()->AddComponent<TouchProbe>();
        race.PlaceBefore(hurdles);
        ASSERT_TRUE(race.RunInto(hurdles));
        race.Press(state);
        // Starts the player right at the barrier, already beyond the point where a jump would
        // begin.
        race.PlaceJustBefore(probe.transform().position().z - 0.05f);
        // Good actions light the charge effect, so the later check that it is off proves that the
        // trip ended it.
        for (int i = 0; i < 4; ++i) race.level().OnGoodAction();
        ASSERT_TRUE(p.chargeParticles->isEmitting());
        // Taken just before the trip, so that exactly one further burst can be asserted.
        const int badBursts = race.badBursts;

        ASSERT_TRUE(StepUntil(race, [&] { return !p.isPlaying; }));
        const double tripped = Time::time();
        EXPECT_EQ(probe.touches, 1);
        EXPECT_FALSE(p.isMoving);
        EXPECT_EQ(p.animator->currentState(), "Stumble");
        EXPECT_EQ(race.pulses().back(), 250);
        EXPECT_FALSE(race.controlsShown());
        EXPECT_EQ(race.badBursts, badBursts + 1);
        EXPECT_FALSE(p.loopAudioSource->isPlaying());
        EXPECT_FLOAT_EQ(p.loopAudioSource->volume, 1.0f) << "a trip leaves the volume alone";
        EXPECT_FALSE(p.chargeParticles->isEmitting());
        EXPECT_FALSE(p.playerArrow->activeSelf());
        // Has substance in the swimming pass; in the running pass the swimming gear should not
        // have been out at all.
        EXPECT_FALSE(race.outfit().swimmingObjects->activeSelf()) << "a swimmer is taken out of the water";
        EXPECT_FALSE(p.animator->GetBool("swim"));

        // Compared again once the panel is up, to show the player stays where it tripped during
        // the whole delay.
        const float at = race.z();
        ASSERT_TRUE(StepUntil(race, [&] { return race.lossPanelShown(); }));
        EXPECT_GE(Time::time() - tripped, 2.0 - 1e-6);
        EXPECT_LT(Time::time() - tripped, 2.0 + kFrame);
        EXPECT_TRUE(race.level().isPlaying) << "the race goes on until an opponent finishes";
        EXPECT_EQ(race.z(), at);
    }
}

TEST(PlayerDeath, ADeathVolumeHidesTheControlsAndShowsTheLossASecondLaterWithoutTheLosePose) {
    using namespace TrackLayout;
    PlayerRace race(2, 1);
    PlayercharcterHolder& p = race.player();
    GroundArea& start = *race.Placed()[0];
    // A slab 0.2 deep across the track, given relative to the start area, which is why the
    // player's position below adds the area's own z to 3.0.
    Shapes::Volume(race.runner->scene(), start.transform(), "death", GameTags::deathTag, {kVolumeMinX, 0, 3.0f},
                   {kVolumeMaxX, kVolumeHeight, 3.2f});
    race.PlaceJustBefore(start.transform().position().z + 3.0f);
    for (int i = 0; i < 4; ++i) race.level().OnGoodAction();
    ASSERT_TRUE(p.chargeParticles->isEmitting());
    Feed feed;

    ASSERT_TRUE(StepUntil(race, [&] { return !p.isPlaying; }));
    const double died = Time::time();
    EXPECT_FALSE(p.isMoving);
    EXPECT_FALSE(race.controlsShown());
    EXPECT_FALSE(race.level().isPlaying) << "the race control hears of it at once";
    EXPECT_EQ(feed.Count("result"), 1);
    EXPECT_FALSE(p.loopAudioSource->isPlaying());
    // Differs from a trip, which stops the loop sound but leaves its volume at 1.
    EXPECT_FLOAT_EQ(p.loopAudioSource->volume, 0.0f);
    EXPECT_FALSE(p.chargeParticles->isEmitting());
    EXPECT_FALSE(p.playerArrow->activeSelf());

    // Watches both the trigger and the pose on each frame, since either could come and go before
    // the panel appears.
    bool posedLose = false;
    ASSERT_TRUE(StepUntil(race, [&] {
        posedLose = posedLose || p.animator->GetTrigger("lose") || p.animator->currentState() == "Lose";
        return race.lossPanelShown();
    }));
    EXPECT_GE(Time::time() - died, 1.0 - 1e-6);
    EXPECT_LT(Time::time() - died, 1.0 + kFrame);
    // Runs well past the panel so that a late lose pose or podium would still be caught.
    race.runner->StepSeconds(2.5);
    EXPECT_FALSE(posedLose || p.animator->currentState() == "Lose");
    EXPECT_FALSE(race.level().endResultArea->gameObject().activeSelf()) << "a death shows no podium";
}

TEST(PlayerFinish, TheLineEndsTheRaceOnceAndTheWalkCoversTheMultiplierThenThePodium) {
    constexpr int kLevel = 19;  // three racers: the finish line sits shifted toward the third lane
    for (const int multiplier : {1, 3}) {
        SCOPED_TRACE(multiplier);
        PlayerRace race(kLevel, 1);
        PlayercharcterHolder& p = race.player();
        LevelManager& level = race.level();
        GameObject* line = nullptr;
        // The tag picks out the line among the end section's colliders; the probe has to sit on
        // that same object to see its contacts.
        for (Collider* c : level.endLinePoint->GetComponentsInChildren<Collider>())
            if (c->CompareTag(GameTags::endlineTag)) line = &c->gameObject();
        ASSERT_NE(line, nullptr);
        auto& probe = line->AddComponent<TouchProbe>();
        race.Press(PlayerState::skateBoard);
        // Counting starts at 1 because the multiplier does: 1 needs no good action, 3 needs two.
        for (int i = 1; i < multiplier; ++i) level.OnGoodAction();
        const std::vector<glm::vec3> points = level.GetWalkablePoints();
        // The end point just after the last one to be walked. Indices start at 0, so multiplier 3
        // walks to endPoints[2] and endPoints[3] must stay unreached.
        const glm::vec3 beyond = level.endLinePoint->endPoints[static_cast<size_t>(multiplier)]->transform().position();
        // The line volume is a thin slab around the finish marker.
        race.PlaceJustBefore(level.endLinePoint->endTrackMarker->transform().position().z - 0.05f);
        Feed feed;
        // Pulses from the set-up are cut off at this count, leaving those from the crossing
        // onwards.
        const size_t pulsesBefore = race.pulses().size();

        ASSERT_TRUE(StepUntil(race, [&] { return !p.isPlaying; }));
        ASSERT_EQ(feed.Player("finish").size(), 1u);
        const glm::vec3 crossed = feed.Player("finish").front().playerAt;
        EXPECT_FALSE(level.isPlaying);
        EXPECT_FALSE(race.controlsShown());
        EXPECT_FALSE(p.loopAudioSource->isPlaying());
        EXPECT_FLOAT_EQ(p.loopAudioSource->volume, 0.0f);
        EXPECT_FALSE(p.playerArrow->activeSelf());
        EXPECT_TRUE(race.outfit().runningBasic->activeSelf());
        EXPECT_FALSE(race.outfit().skateBoard->activeSelf()) << "the walk is on foot";
        EXPECT_EQ(p.playerState, PlayerState::skateBoard) << "the state itself stays";
        bool headBurst = false;
        // Bursts are pooled copies, so the name alone is not enough: the copy must also be active
        // and sit 1 above the recorded crossing position.
        for (Transform* copy : MyObjectPool::instance->transform().children())
            headBurst = headBurst || (copy->gameObject().name == "HeadBurst" && copy->gameObject().activeSelf() &&
                                      glm::distance(copy->position(), crossed + glm::vec3(0, 1, 0)) < 1e-5f);
        EXPECT_TRUE(headBurst) << "a burst over the head as the line is crossed";

        // Touch the line again while still on it: off for a step, then back.
        line->SetActive(false);
        race.runner->Step(2);
        line->SetActive(true);
        race.runner->Step(2);
        EXPECT_EQ(probe.touches, 2);

        size_t reached = 0;
        bool overshot = false;
        ASSERT_TRUE(StepUntil(race, [&] {
            const glm::vec3 at = p.transform().position();
            // Only the next point in order can raise the count, and only when hit exactly. A
            // skipped point would hold the count back, so reaching points.size() proves that all
            // were visited in sequence.
            if (reached < points.size() && at == points[reached]) ++reached;
            overshot = overshot || at.z > points.back().z;
            return p.animator->currentState() == "Win";
        }));
        EXPECT_EQ(reached, points.size());
        EXPECT_FALSE(overshot);
        EXPECT_EQ(p.transform().position(), points.back());
        EXPECT_NE(points.back(), beyond);
        EXPECT_FALSE(p.chargeParticles->isEmitting());
        const std::vector<int> walkPulses(race.pulses().begin() + static_cast<long>(pulsesBefore), race.pulses().end());
        // Multiplier 1 gives 2 pulses of 50, multiplier 3 gives 4.
        EXPECT_EQ(std::count(walkPulses.begin(), walkPulses.end(), 50), 1 + multiplier)
            << "one at the line, one a point";

        const double won = Time::time();
        const EndResultArea& podium = *level.endResultArea;
        ASSERT_TRUE(StepUntil(race, [&] { return podium.gameObject().activeSelf(); }));
        EXPECT_NEAR(Time::time() - won, 1.2, 2 * kFrame) << "1 s of the win pose, then the podium";
        EXPECT_LT(glm::distance(p.transform().position(), podium.firstPlace->transform().position()), 1e-4f);
        // Leaves time for a second finish, result or save to happen before the counts are checked.
        race.runner->StepSeconds(2.5);
        EXPECT_EQ(feed.Player("finish").size(), 1u) << "the second touch did nothing";
        EXPECT_EQ(feed.Count("result"), 1);
        // The store holds the next level to play, so a win on 19 leaves 20.
        EXPECT_EQ(race.store.GetInt("LevelSaveID"), kLevel + 1) << "one win saved";
    }
}

TEST(PlayerFeed, TellsSwitchesAreaEntriesJumpsLandingsAndTheFinish) {
    // The race is created unstarted and StartPlaying is called once the Feed listens, so the
    // switches made at the start are recorded too.
    PlayerRace race(1, 1, false);  // hurdles, running, hurdles
    Feed feed;
    race.level().StartPlaying(false);
    GroundArea& hurdles = *race.Find(PlayerState::jumpingObstacle);
    race.PlaceBefore(hurdles);
    ASSERT_TRUE(race.RunInto(hurdles));
    race.Press(PlayerState::jumpingObstacle);
    ASSERT_TRUE(StepUntil(race, [&] { return !feed.Player("land").empty(); }));
    // Placed()[0] is the start area, so the area the feed calls index 1 is found at position 2.
    GroundArea& running = *race.Placed()[2];
    // Pressed before the area is entered, which is why the expected list has this switch ahead of
    // "area runningNormal 1".
    race.Press(PlayerState::runningNormal);
    race.PlaceBefore(running);
    ASSERT_TRUE(race.RunInto(running));
    race.PlaceJustBefore(race.level().endLinePoint->endTrackMarker->transform().position().z - 0.05f);
    ASSERT_TRUE(StepUntil(race, [&] { return !race.player().isPlaying; }));

    std::vector<std::string> told;
    // Flattens each event to its name followed by state, kind and index where present. An "area"
    // event with state jumpingObstacle and index 0 becomes "area jumpingObstacle 0".
    for (const Feed::Entry& e : feed.entries) {
        if (e.fields.value("racer", "") != "player") continue;
        std::string line = e.ev;
        for (const char* key : {"state", "kind"})
            if (e.fields.contains(key)) line += " " + e.fields[key].get<std::string>();
        if (e.fields.contains("index")) line += " " + std::to_string(e.fields["index"].get<int>());
        told.push_back(line);
    }
    const std::vector<std::string> expected = {
        "state runningNormal",  // the race control's switch
        "state runningNormal",  // and the run button it presses
        "area jumpingObstacle 0",
        "state jumpingObstacle",
        "jump obstacle",
        "land",
        "state runningNormal",
        "area runningNormal 1",
        "finish",
    };
    // Compares the whole list, so an extra, missing or reordered player event fails, not just a
    // wrong one.
    EXPECT_EQ(told, expected);
}

TEST(PlayerContent, TheRacerCarriesEveryJumpSound) {
    PlayerRace race(2, 1, false);
    const PlayercharcterHolder& p = race.player();
    for (const auto& clip : {p.airJumpClip, p.obstacleJumpClip, p.gymnasticsJumpClip}) {
        // Fatal on purpose: the next line dereferences the clip.
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0.0f);
    }
}

}  // namespace
}  // namespace medley
