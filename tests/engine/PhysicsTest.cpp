/*
 * Checks trigger reports, shape overlap, body motion and the refusal of bad values in the physics
 * world. Scenes are made from a kinematic racer with a capsule and from static trigger boxes, and
 * TriggerLog writes each enter and exit into the fixture's journal. Control runs through Steps,
 * which steps frames until the wanted number of physics steps has passed; pairs are found and
 * reported in those steps, not when an object is made, moved or switched. The tests then take the
 * journal and compare it line by line, so the order of reports matters as well as their content.
 * Extra steps are often added to show that nothing is reported twice.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace medley {
namespace {

using Journal = std::vector<std::string>;

// Writes every trigger hook as "self enter other:tag" / "self exit other:tag".
class TriggerLog : public Component {
public:
    explicit TriggerLog(Journal& journal) : journal_(journal) {}
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }

private:
    // Names the object that holds the other collider, not the one that holds its body, so a child
    // collider shows up under its own name and tag.
    void Note(const char* what, const Collider& other) {
        const GameObject& o = other.gameObject();
        journal_.push_back(gameObject().name + " " + what + " " + o.name + ":" + o.tag);
    }
    Journal& journal_;
};

// Runs along +z in every physics step, the way a racer does.
class Runner : public Component {
public:
    explicit Runner(float speed) : speed_(speed) {}
    void FixedUpdate() override {
        Body* body = GetComponent<Body>();
        // The target is worked out from the body's current position, which does not change until
        // the step itself runs. At speed 10 and 0.02 s a step this asks for 0.2 units a step.
        body->MovePosition(body->position() + glm::vec3(0.0f, 0.0f, speed_ * Time::fixedDeltaTime()));
    }

private:
    float speed_;
};

// Records where a body stands while FixedUpdates run.
class Probe : public Component {
public:
    // Keeps a plain reference, so the watched body has to live as long as the probe takes
    // FixedUpdates.
    explicit Probe(Body& watched) : watched_(watched) {}
    void FixedUpdate() override { seen.push_back(watched_.position().z); }
    std::vector<float> seen;

private:
    Body& watched_;
};

// Destroys the root of whatever enters it.
class Killer : public Component {
public:
    // Goes up to the root, so a hit on a child collider such as the racer's feet removes the whole
    // racer and not just that child.
    void OnTriggerEnter(Collider& other) override { scene().Destroy(other.transform().root().gameObject()); }
};

struct PhysicsTest : ::testing::Test {
    Journal journal;

    // Empties the journal as it returns it, so each comparison covers only the steps since the
    // last one.
    Journal Take() { return std::exchange(journal, {}); }

    // A racer's object: kinematic body, upright capsule standing on its origin.
    GameObject& Racer(Scene& s, glm::vec3 at, float speed = 0.0f, const char* name = "racer") {
        GameObject& g = s.CreateObject(name);
        g.tag = "Player";
        g.transform().SetPosition(at);
        g.AddComponent<Body>().isKinematic = true;
        auto& capsule = g.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.3f);
        capsule.SetHeight(1.0f);
        // With height 1 the capsule reaches from -0.015 to 0.985, so it stands on the object's
        // origin. The tests on the bar's height depend on that top.
        capsule.SetCenter({0.0f, 0.485f, 0.0f});
        g.AddComponent<TriggerLog>(journal);
        // A speed of 0 adds no Runner, so the racer stays where it is put unless a test moves
        // something.
        if (speed != 0.0f) g.AddComponent<Runner>(speed);
        return g;
    }

    // A static trigger volume.
    GameObject& Volume(Scene& s, std::string name, glm::vec3 at, glm::vec3 size = {2, 2, 1}, bool active = true) {
        // An inactive volume is made with its collider in place, so a test can switch it on later.
        // At y = 1 the default size covers 0 to 2 in height, enough for the racer's whole capsule.
        GameObject& g = s.CreateObject(std::move(name), nullptr, active);
        g.tag = "area";
        g.transform().SetPosition(at);
        auto& box = g.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.SetSize(size);
        g.AddComponent<TriggerLog>(journal);
        return g;
    }

    static PhysicsWorld& World(HeadlessRunner& r) { return r.scene().System<PhysicsWorld>(); }

    // Exactly n physics steps (a 1/60 s frame holds at most one).
    static void Steps(HeadlessRunner& r, int n) {
        // Counts steps instead of frames, since some frames hold none. With at most one step in a
        // frame the loop cannot overshoot. The time scale must be above 0 here, or the count would
        // never reach the target.
        const long target = World(r).stepCount() + n;
        while (World(r).stepCount() < target) r.Step();
    }
};

// --- Trigger pairs ------------------------------------------------------------------------------

std::string VolumeName(int k) {
    std::string name = "v";
    name += std::to_string(k);  // not "v" + ...: GCC 12 warns falsely on that at -O3
    return name;
}

TEST_F(PhysicsTest, RunningDownATrackEntersAndLeavesEveryVolumeOnceOnBothSidesInTrackOrder) {
    Journal expected;
    HeadlessRunner runner([&](Scene& s) {
        // Volumes are 1 deep and 2 apart and the capsule has radius 0.3. For the first, at z = 2,
        // the overlap lasts from 1.2 to 2.8, and the next begins at 3.2, so two never overlap at
        // once and enters and exits alternate.
        Racer(s, {0, 0, 0}, 10.0f);
        // Placed out of order, so the sweep has to sort them.
        for (int k : {3, 0, 7, 1, 9, 4, 2, 8, 5, 6}) Volume(s, VolumeName(k), {0, 1, 2.0f + 2.0f * k});
    });
    for (int k = 0; k < 10; ++k) {
        const std::string v = VolumeName(k);
        // Within a pair the racer's side is told first and the volume's side second, for enters
        // and exits alike.
        expected.insert(expected.end(), {"racer enter " + v + ":area", v + " enter racer:Player"});
        expected.insert(expected.end(), {"racer exit " + v + ":area", v + " exit racer:Player"});
    }
    Steps(runner, 125);  // 25 units at 0.2 a step
    EXPECT_EQ(Take(), expected);
    // The last volume, at z = 20, is left behind at 20.8, well before the run ends at 25.
    EXPECT_EQ(World(runner).overlapCount(), 0);
}

TEST_F(PhysicsTest, MovePositionLandsAfterEveryFixedUpdateOfTheStep) {
    Probe* probe = nullptr;
    Body* body = nullptr;
    HeadlessRunner runner([&](Scene& s) {
        // The racer is created before the probe, so its move request is already made when the
        // probe looks in the same step.
        body = Racer(s, {0, 0, 0}, 10.0f).GetComponent<Body>();
        probe = &s.CreateObject("probe").AddComponent<Probe>(*body);
    });
    Steps(runner, 3);
    // The probe's FixedUpdate runs after the runner's request, yet sees the body unmoved.
    ASSERT_EQ(probe->seen.size(), 3u);
    EXPECT_FLOAT_EQ(probe->seen[0], 0.0f);
    EXPECT_FLOAT_EQ(probe->seen[1], 0.2f);
    EXPECT_FLOAT_EQ(probe->seen[2], 0.4f);
    // After the third step the third move has landed, one step further than the probe last saw.
    EXPECT_FLOAT_EQ(body->position().z, 0.6f);
}

TEST_F(PhysicsTest, AVolumeThatComesAliveOrIsMovedOverlappingReportsAtTheNextStep) {
    HeadlessRunner runner([&](Scene& s) { Racer(s, {0, 0, 0}); });
    Steps(runner, 1);
    Scene& s = runner.scene();

    Volume(s, "made", {0, 1, 0});
    EXPECT_TRUE(journal.empty()) << "creation reports nothing by itself";
    Steps(runner, 1);
    EXPECT_EQ(Take(), (Journal{"racer enter made:area", "made enter racer:Player"}));

    GameObject& late = Volume(s, "late", {0, 1, 0}, {2, 2, 1}, false);
    Steps(runner, 2);
    EXPECT_TRUE(journal.empty()) << "an inactive volume is not there";
    late.SetActive(true);
    Steps(runner, 1);
    EXPECT_EQ(Take(), (Journal{"racer enter late:area", "late enter racer:Player"}));

    // Moved by writing its transform, then by moving the area it belongs to.
    GameObject& moved = Volume(s, "moved", {0, 1, 50});
    Steps(runner, 1);
    // The transform is written directly, without going through a body, and the next step still has
    // to notice the new place.
    moved.transform().SetPosition({0, 1, 0.2f});
    Steps(runner, 1);
    EXPECT_EQ(Take(), (Journal{"racer enter moved:area", "moved enter racer:Player"}));
    GameObject& area = s.CreateObject("area");
    // The area stands at the origin, so taking it as parent leaves the volume where it was. A
    // report caused by the change of parent alone would show up in the last comparison.
    moved.transform().SetParent(&area.transform());
    Steps(runner, 1);
    // Only the parent is written here. The volume's own local position stays the same, so its
    // world position has to be read again through the parent.
    area.transform().SetPosition({0, 0, -50});
    Steps(runner, 1);
    EXPECT_EQ(Take(), (Journal{"racer exit moved:area", "moved exit racer:Player"}));
}

TEST_F(PhysicsTest, ChangingTheCapsuleCentreHeightStartsAndStopsTheOverlap) {
    CapsuleCollider* capsule = nullptr;
    HeadlessRunner runner([&](Scene& s) {
        capsule = Racer(s, {0, 0, 0}).GetComponent<CapsuleCollider>();
        Volume(s, "bar", {0, 1.1f, 0}, {2, 0.2f, 2});  // its underside at 1.0
    });
    struct Case {
        float centreY;
        bool overlaps;  // the capsule's top is at centreY + 0.5
    };
    // The tops are 0.985, 1.12, 1.02, 0.99 and 1.12 against an underside of 1.0. The third case
    // still overlaps, so it must bring no new report even though the shape changed.
    const Case cases[] = {{0.485f, false}, {0.62f, true}, {0.52f, true}, {0.49f, false}, {0.62f, true}};
    // Remembers the state after the previous case, because a report is due only when the state
    // changes.
    bool was = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centreY);
        capsule->SetCenter({0, c.centreY, 0});
        Steps(runner, 1);
        EXPECT_EQ(World(runner).overlapCount(), c.overlaps ? 1 : 0);
        Journal expected;
        if (c.overlaps && !was) expected = {"racer enter bar:area", "bar enter racer:Player"};
        if (!c.overlaps && was) expected = {"racer exit bar:area", "bar exit racer:Player"};
        EXPECT_EQ(Take(), expected);
        was = c.overlaps;
    }
}

TEST_F(PhysicsTest, AChildColliderReportsToItsBodysObjectTooAndNotToItsSiblings) {
    HeadlessRunner runner([&](Scene& s) {
        GameObject& racer = s.CreateObject("racer");
        racer.AddComponent<Body>().isKinematic = true;
        racer.AddComponent<TriggerLog>(journal);
        GameObject& hitbox = s.CreateObject("hitbox", &racer.transform());
        hitbox.tag = "Player";
        auto& capsule = hitbox.AddComponent<CapsuleCollider>();
        // The hitbox and the volume are both triggers, and such a pair is still reported.
        capsule.isTrigger = true;
        capsule.SetCenter({0, 1, 0});
        hitbox.AddComponent<TriggerLog>(journal);
        // Overlaps the hitbox, but both ride the same body.
        GameObject& feet = s.CreateObject("feet", &racer.transform());
        feet.AddComponent<BoxCollider>().isTrigger = true;
        feet.AddComponent<TriggerLog>(journal);
        Volume(s, "volume", {0, 2.2f, 0}, {2, 0.5f, 2});
    });
    Steps(runner, 2);
    // The collider's own object hears first, then the object that holds its body, then the other
    // side. The volume gets one report, naming the hitbox. The feet end at y = 0.5, below the
    // volume's underside at 1.95, so they hear nothing.
    EXPECT_EQ(Take(), (Journal{"hitbox enter volume:area", "racer enter volume:area", "volume enter hitbox:Player"}));
}

// --- Who hears what -----------------------------------------------------------------------------

TEST_F(PhysicsTest, DeadOrDisabledThingsHearNothingAndMakeNoPair) {
    struct Case {
        const char* name;
        // Runs inside the builder after both objects are complete, so the change is in place
        // before the first physics step.
        std::function<void(GameObject& racer, GameObject& volume)> tweak;
        Journal expected;
    };
    const Case cases[] = {
        {"all live", [](GameObject&, GameObject&) {},
         {"racer enter volume:area", "volume enter racer:Player"}},
        {"volume's listener disabled",
         [](GameObject&, GameObject& v) { v.GetComponent<TriggerLog>()->SetEnabled(false); },
         {"racer enter volume:area"}},
        {"volume's collider disabled",
         [](GameObject&, GameObject& v) { v.GetComponent<BoxCollider>()->SetEnabled(false); }, {}},
        {"volume inactive", [](GameObject&, GameObject& v) { v.SetActive(false); }, {}},
        {"racer's body disabled", [](GameObject& r, GameObject&) { r.GetComponent<Body>()->SetEnabled(false); }, {}},
        {"neither a trigger", [](GameObject&, GameObject& v) { v.GetComponent<BoxCollider>()->isTrigger = false; }, {}},
        {"racer the trigger", [](GameObject& r, GameObject& v) {
             // Turns the roles around: the volume becomes solid and the racer's capsule the
             // trigger. One trigger on either side is enough for a pair, and both sides still hear
             // of it.
             v.GetComponent<BoxCollider>()->isTrigger = false;
             r.GetComponent<CapsuleCollider>()->isTrigger = true;
         },
         {"racer enter volume:area", "volume enter racer:Player"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The journal is shared by the cases, so it is emptied before the next scene is built.
        journal.clear();
        HeadlessRunner runner([&](Scene& s) {
            GameObject& racer = Racer(s, {0, 0, 0});
            c.tweak(racer, Volume(s, "volume", {0, 1, 0}));
        });
        // A live pair enters in the first step; the two further steps show that a lasting overlap
        // is not reported again.
        Steps(runner, 3);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(PhysicsTest, DeactivatingASideMidOverlapReportsExitToWhatIsStillLive) {
    GameObject* volume = nullptr;
    HeadlessRunner runner([&](Scene& s) {
        Racer(s, {0, 0, 0});
        volume = &Volume(s, "volume", {0, 1, 0});
    });
    Steps(runner, 1);
    Take();

    volume->SetActive(false);
    Steps(runner, 1);
    // The volume's own listener is on an inactive object by now, so only the racer is told that
    // the overlap ended.
    EXPECT_EQ(Take(), (Journal{"racer exit volume:area"}));
    volume->SetActive(true);
    Steps(runner, 1);
    EXPECT_EQ(Take(), (Journal{"racer enter volume:area", "volume enter racer:Player"}));

    // The volume's object stays live, so its own listener hears the exit too.
    volume->GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(runner, 1);
    EXPECT_EQ(Take(), (Journal{"racer exit volume:area", "volume exit racer:Player"}));

    // Off and on again between two steps: the step never saw the pair end.
    volume->GetComponent<BoxCollider>()->SetEnabled(true);
    // Lets the pair form again and throws away its enter reports, so that the check below starts
    // from a lasting overlap.
    Steps(runner, 1);
    Take();
    volume->SetActive(false);
    volume->SetActive(true);
    // Pairs are compared from one step to the next, so a switch off and on between steps leaves
    // the same state and brings neither an exit nor an enter.
    Steps(runner, 2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, DestroyingASideMidOverlapEndsThePairSilentlyAndLeavesNothingDangling) {
    GameObject* volume = nullptr;
    HeadlessRunner runner([&](Scene& s) {
        Racer(s, {0, 0, 0});
        volume = &Volume(s, "volume", {0, 1, 0});
    });
    Steps(runner, 1);
    Take();
    // From the end of the next frame the volume pointer no longer refers to a live object, so it
    // is not used again below.
    runner.scene().Destroy(*volume);
    Steps(runner, 3);
    // Unlike deactivation, destruction gives no exit, not even to the racer that stays alive. The
    // one collider counted below is the racer's capsule.
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(World(runner).colliderCount(), 1);
    EXPECT_EQ(World(runner).overlapCount(), 0);

    // A new volume at the same place must be taken as a new pair and not be confused with the
    // destroyed one.
    Volume(runner.scene(), "again", {0, 1, 0});
    Steps(runner, 1);
    EXPECT_EQ(Take(), (Journal{"racer enter again:area", "again enter racer:Player"}));
}

TEST_F(PhysicsTest, ADestroyDuringTheReportsStopsTheVictimsPendingEnters) {
    HeadlessRunner runner([&](Scene& s) {
        GameObject& racer = Racer(s, {0, 0, 0});
        // A second collider on the same body, overlapping the same volume: its enter is due later
        // in the same step, after the first enter has already destroyed the racer.
        GameObject& feet = s.CreateObject("feet", &racer.transform());
        feet.AddComponent<BoxCollider>();
        feet.AddComponent<TriggerLog>(journal);
        // Killer is added after the volume's TriggerLog, so the log line "death enter racer" is
        // written before the racer is marked for destruction.
        Volume(s, "death", {0, 0.5f, 0}).AddComponent<Killer>();
    });
    Steps(runner, 1);
    // There is no line from the feet, nor a second one from the volume: both belong to the pair
    // that was still waiting when the racer was marked.
    EXPECT_EQ(Take(), (Journal{"racer enter death:area", "death enter racer:Player"}));
    Steps(runner, 3);
    EXPECT_TRUE(Take().empty());
    // The collider left is the volume's. The capsule, the feet and the body all went with the
    // racer's root.
    EXPECT_EQ(World(runner).colliderCount(), 1);
    EXPECT_EQ(World(runner).bodyCount(), 0);
}

// --- Shapes -------------------------------------------------------------------------------------

TEST_F(PhysicsTest, ShapesOverlapByTheirTrueOutlineNotTheirBounds) {
    using Maker = std::function<void(GameObject&)>;
    const auto capsule = [](float radius, float height, glm::quat turn = glm::quat(1, 0, 0, 0)) -> Maker {
        // Captures by value, since the returned function is kept in the table and runs after this
        // call has ended. With height 0 the table uses the capsule as a ball.
        return [=](GameObject& g) {
            g.transform().SetRotation(turn);
            auto& c = g.AddComponent<CapsuleCollider>();
            c.SetRadius(radius);
            c.SetHeight(height);
        };
    };
    const auto box = [](glm::quat turn = glm::quat(1, 0, 0, 0)) -> Maker {
        return [=](GameObject& g) {
            g.transform().SetRotation(turn);
            g.AddComponent<BoxCollider>();  // a unit cube
        };
    };
    const auto about = [](float degrees, glm::vec3 axis) {
        // angleAxis needs an axis of length 1, and axes such as {1, 0, 1} are passed in as they
        // are, so they are normalised here.
        return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    };
    const glm::quat yaw45 = about(45, {0, 1, 0});
    const glm::quat lying = about(90, {0, 0, 1});
    // Lying along the diagonal (-1, 0, 1): it passes the upright one at d / sqrt(2).
    const glm::quat diagonal = about(45, {0, 1, 0}) * about(90, {0, 0, 1});
    // Two boxes meeting edge to edge along a tilted axis that is neither box's face normal nor a
    // world axis: only the edge-cross test can part them (their edges are 1.414 deep together).
    const glm::quat tilt = about(35, {1, 0, 1});
    // Places the second box along the tilted up axis. Each box reaches 0.707 along it, 1.414
    // together, so 1.48 leaves a gap and 1.35 overlaps.
    const auto edgeBox = [&](float y) { return tilt * glm::vec3(0, y, 0); };
    struct Case {
        const char* name;
        Maker mover, still;
        glm::vec3 stillAt;
        bool overlaps;
    };
    // Distances sit close to the limit on either side. Upright capsules of radius 0.3 touch below
    // 0.6: an offset of 0.45 on both axes is 0.636 apart, and 0.4 is 0.566. For the turned box the
    // reaches add up to 0.707 + 0.5 = 1.207, which 0.95 on both axes (1.344) clears and 0.8
    // (1.131) does not.
    const Case cases[] = {
        {"ball beside a turned box's face", capsule(0.1f, 0), box(yaw45), {0.6f, 0, 0.6f}, false},
        {"ball at a turned box's corner", capsule(0.1f, 0), box(yaw45), {0.5f, 0, 0}, true},
        {"capsules just apart", capsule(0.3f, 2), capsule(0.3f, 2), {0.45f, 0, 0.45f}, false},
        {"capsules touching", capsule(0.3f, 2), capsule(0.3f, 2), {0.4f, 0.5f, 0.4f}, true},
        {"crossed capsules apart", capsule(0.1f, 2), capsule(0.1f, 2, diagonal), {0, 0.3f, 0.35f}, false},
        {"crossed capsules touching", capsule(0.1f, 2), capsule(0.1f, 2, diagonal), {0, 0.3f, 0.25f}, true},
        {"capsule end into a box", capsule(0.3f, 2), box(), {0, -1.4f, 0}, true},
        {"capsule end past a box's edge", capsule(0.3f, 2), box(), {0.75f, -1.3f, 0.75f}, false},
        // Only the middle of the lying capsule comes near the box: its ends are far past it.
        {"capsule lying across a box", capsule(0.1f, 4, lying), box(), {1.2f, -0.58f, 0}, true},
        {"capsule lying past a box's corner", capsule(0.1f, 4, diagonal), box(), {0.62f, 0, 0.62f}, false},
        {"turned box clear of a box", box(), box(yaw45), {0.95f, 0, 0.95f}, false},
        {"turned box into a box", box(), box(yaw45), {0.8f, 0, 0.8f}, true},
        {"edges apart", box(tilt * about(45, {1, 0, 0})), box(tilt * about(45, {0, 0, 1})), edgeBox(1.48f), false},
        {"edges crossing", box(tilt * about(45, {1, 0, 0})), box(tilt * about(45, {0, 0, 1})), edgeBox(1.35f), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collider* mover = nullptr;
        Collider* still = nullptr;
        HeadlessRunner runner([&](Scene& s) {
            GameObject& m = s.CreateObject("mover");
            // The mover needs a body, because two colliders without one would form no pair. It
            // stays at the origin, so stillAt is also the offset between the shapes.
            m.AddComponent<Body>().isKinematic = true;
            c.mover(m);
            mover = m.GetComponent<Collider>();
            GameObject& g = s.CreateObject("still");
            c.still(g);
            // The maker has set only the rotation and the shape, so placing the object afterwards
            // does not undo it.
            g.transform().SetPosition(c.stillAt);
            still = g.GetComponent<Collider>();
            // One side has to be a trigger for the overlap to be counted.
            still->isTrigger = true;
        });
        Steps(runner, 1);
        EXPECT_EQ(World(runner).overlapCount(), c.overlaps ? 1 : 0);
        // Every case is one that bounds alone would get wrong or that touches.
        EXPECT_TRUE(mover->worldBounds().Overlaps(still->worldBounds()));
    }
}

TEST_F(PhysicsTest, A2DEdgeMeetsOnly2DCollidersAndIgnoresDepth) {
    HeadlessRunner runner([&](Scene& s) {
        GameObject& edge = s.CreateObject("lowerEdge");
        edge.tag = "end";
        auto& line = edge.AddComponent<EdgeCollider2D>();
        line.isTrigger = true;
        line.SetPoints({{-2, -1}, {2, -1}});
        edge.AddComponent<TriggerLog>(journal);
        // A 3D volume right where the falling point passes: never a partner for a 2D collider.
        Volume(s, "box", {0, -1, 5}, {4, 4, 4});

        GameObject& coin = s.CreateObject("coin");
        coin.transform().SetPosition({0.5f, 0, 5});  // depth means nothing in 2D
        coin.AddComponent<Body>();
        auto& dot = coin.AddComponent<EdgeCollider2D>();
        // A single point is accepted, and with an edge radius it acts as a disc of radius 0.1.
        dot.SetPoints({{0, 0}});
        dot.SetEdgeRadius(0.1f);
        coin.AddComponent<TriggerLog>(journal);
    });
    // Its rim reaches the edge after falling 0.9: sqrt(2 * 0.9 / 9.81) s, 21.4 steps.
    Steps(runner, 21);
    // After 21 steps the coin has fallen 0.865, short of the 0.9 it needs; after 22 it has fallen
    // 0.950. The 3D box around its path must have left no line either.
    EXPECT_TRUE(Take().empty());
    Steps(runner, 1);
    EXPECT_EQ(Take(), (Journal{"lowerEdge enter coin:Untagged", "coin enter lowerEdge:end"}));
    Steps(runner, 10);
    // The rim clears the edge after a fall of 1.1, in the 24th step, so the exit falls within
    // these ten.
    EXPECT_EQ(Take(), (Journal{"lowerEdge exit coin:Untagged", "coin exit lowerEdge:end"}));
}

// --- Bodies -------------------------------------------------------------------------------------

// Pushes its body in every physics step.
class Pusher : public Component {
public:
    Pusher(glm::vec3 push, ForceMode mode) : push_(push), mode_(mode) {}
    // A push counts for one step, so a constant force has to be given again in each FixedUpdate.
    void FixedUpdate() override { GetComponent<Body>()->AddForce(push_, mode_); }

private:
    glm::vec3 push_;
    ForceMode mode_;
};

TEST_F(PhysicsTest, OneSecondOfGravityAndForcesIntegratesExactlyForConstantPushes) {
    // Each step takes its acceleration as constant, so these land on the closed-form values up to
    // float rounding (semi-implicit Euler would overshoot a 1 s free fall by g·dt/2, about 0.1).
    struct Case {
        const char* name;
        bool kinematic, gravity;
        glm::vec3 push;
        ForceMode mode;
        // True adds a Pusher that repeats the push; false gives it once, before the first step.
        bool everyStep;
        glm::vec3 velocity, travel;
    };
    const float g = 9.81f;
    // The mass is 2 throughout. A force of 2 gives an acceleration of 1, so after 1 s the velocity
    // is 1 and the travel 0.5, while an impulse of 2 gives a velocity of 1 from the start and a
    // travel of 1. Acceleration and VelocityChange leave the mass out, so their results are twice
    // as large. A lift of 2g on mass 2 cancels gravity.
    const Case cases[] = {
        {"free fall", false, true, {}, ForceMode::Force, false, {0, -g, 0}, {0, -0.5f * g, 0}},
        {"force over mass", false, false, {2, 0, 0}, ForceMode::Force, true, {1, 0, 0}, {0.5f, 0, 0}},
        {"acceleration", false, false, {2, 0, 0}, ForceMode::Acceleration, true, {2, 0, 0}, {1, 0, 0}},
        {"one impulse", false, false, {2, 0, 0}, ForceMode::Impulse, false, {1, 0, 0}, {1, 0, 0}},
        {"one velocity change", false, false, {2, 0, 0}, ForceMode::VelocityChange, false, {2, 0, 0}, {2, 0, 0}},
        {"lift holding gravity", false, true, {0, 2 * g, 0}, ForceMode::Force, true, {}, {}},
        {"kinematic ignores all", true, true, {2, 0, 0}, ForceMode::VelocityChange, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Body* body = nullptr;
        HeadlessRunner runner([&](Scene& s) {
            GameObject& g = s.CreateObject("body");
            // A start away from the origin shows that motion is added to the position; it is
            // subtracted again in the travel check.
            g.transform().SetPosition({1, 2, 3});
            body = &g.AddComponent<Body>();
            body->SetMass(2.0f);
            body->isKinematic = c.kinematic;
            body->useGravity = c.gravity;
            if (c.everyStep) g.AddComponent<Pusher>(c.push, c.mode);
            else body->AddForce(c.push, c.mode);
        });
        runner.StepSeconds(1.0);
        // The expected values hold for exactly 50 steps of 0.02 s, so with another count the
        // comparisons below would mean nothing.
        ASSERT_EQ(World(runner).stepCount(), 50);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(body->velocity()[axis], c.velocity[axis], 1e-4f);
            EXPECT_NEAR(body->position()[axis] - glm::vec3(1, 2, 3)[axis], c.travel[axis], 1e-4f);
        }
    }
}

TEST_F(PhysicsTest, ATimeScaleOfZeroHoldsEveryStep) {
    Body* runnerBody = nullptr;
    Body* faller = nullptr;
    HeadlessRunner runner([&](Scene& s) {
        runnerBody = Racer(s, {0, 0, 0}, 10.0f).GetComponent<Body>();
        faller = &s.CreateObject("faller").AddComponent<Body>();
        Volume(s, "ahead", {0, 1, 1});
    });
    Time::timeScale = 0.0f;
    // Two seconds of frames would hold 100 physics steps at normal speed.
    runner.Step(120);
    EXPECT_EQ(World(runner).stepCount(), 0);
    EXPECT_EQ(runnerBody->position(), glm::vec3(0.0f));
    EXPECT_EQ(faller->position(), glm::vec3(0.0f));
    EXPECT_TRUE(journal.empty());

    // Has to come before Steps, which waits for the step count to rise. Five steps then take the
    // racer to z = 1, inside the volume that begins at 0.5.
    Time::timeScale = 1.0f;
    Steps(runner, 5);
    EXPECT_FALSE(journal.empty());
    EXPECT_LT(faller->position().y, 0.0f);
}

// --- Bad input ----------------------------------------------------------------------------------

TEST_F(PhysicsTest, BadValuesLogOneLineAndKeepWhatWasThere) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        // act makes one bad call on a racer, and unchanged then checks that the old value, or the
        // default of a newly added collider, is still there.
        std::function<void(GameObject&)> act;
        std::function<bool(GameObject&)> unchanged;
    };
    const Case cases[] = {
        {"negative radius", [](GameObject& g) { g.GetComponent<CapsuleCollider>()->SetRadius(-1); },
         [](GameObject& g) { return g.GetComponent<CapsuleCollider>()->radius() == 0.3f; }},
        {"nan height", [&](GameObject& g) { g.GetComponent<CapsuleCollider>()->SetHeight(nan); },
         [](GameObject& g) { return g.GetComponent<CapsuleCollider>()->height() == 1.0f; }},
        {"nan centre", [&](GameObject& g) { g.GetComponent<CapsuleCollider>()->SetCenter({0, nan, 0}); },
         [](GameObject& g) { return g.GetComponent<CapsuleCollider>()->center().y == 0.485f; }},
        {"negative box side", [](GameObject& g) { g.AddComponent<BoxCollider>().SetSize({1, -1, 1}); },
         [](GameObject& g) { return g.GetComponent<BoxCollider>()->size() == glm::vec3(1.0f); }},
        {"edge without points", [](GameObject& g) { g.AddComponent<EdgeCollider2D>().SetPoints({}); },
         [](GameObject& g) { return g.GetComponent<EdgeCollider2D>()->points().size() == 2; }},
        {"negative edge radius", [](GameObject& g) { g.AddComponent<EdgeCollider2D>().SetEdgeRadius(-1); },
         [](GameObject& g) { return g.GetComponent<EdgeCollider2D>()->edgeRadius() == 0.0f; }},
        {"zero mass", [](GameObject& g) { g.GetComponent<Body>()->SetMass(0); },
         [](GameObject& g) { return g.GetComponent<Body>()->mass() == 1.0f; }},
        {"nan move", [&](GameObject& g) { g.GetComponent<Body>()->MovePosition({nan, 0, 0}); },
         [](GameObject& g) { return g.transform().position() == glm::vec3(0.0f); }},
        {"infinite force", [](GameObject& g) {
             // A kinematic body ignores forces and gravity would change the velocity by itself, so
             // both are switched off to leave the refused force as the only possible cause of a
             // change.
             g.GetComponent<Body>()->isKinematic = false;
             g.GetComponent<Body>()->useGravity = false;
             g.GetComponent<Body>()->AddForce({std::numeric_limits<float>::infinity(), 0, 0});
         },
         [](GameObject& g) { return g.GetComponent<Body>()->velocity() == glm::vec3(0.0f); }},
        {"nan gravity", [&](GameObject& g) { g.scene().System<PhysicsWorld>().SetGravity({0, nan, 0}); },
         [](GameObject& g) { return g.scene().System<PhysicsWorld>().gravity().y == -9.81f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* racer = nullptr;
        HeadlessRunner runner([&](Scene& s) { racer = &Racer(s, {0, 0, 0}); });
        // Created after the scene is built, so the single entry expected below has to come from
        // the bad call or the steps after it.
        LogCapture log;
        c.act(*racer);
        // The steps give a bad value the chance to do harm or be logged again, which a check
        // straight after the call would miss.
        Steps(runner, 2);
        EXPECT_EQ(log.Entries().size(), 1u);
        EXPECT_TRUE(c.unchanged(*racer));
    }
}

TEST_F(PhysicsTest, AColliderOnANonFinitePlaceLogsOnceAndOverlapsNothing) {
    GameObject* lost = nullptr;
    HeadlessRunner runner([&](Scene& s) {
        Racer(s, {0, 0, 0});
        lost = &Volume(s, "lost", {0, 1, 0});
        Volume(s, "ahead", {0, 1, 0.5f});
    });
    LogCapture log;
    // Set before the first step, so the volume never gets to overlap the racer. NaN compares false
    // with everything, and left in a sorted sweep it would upset the order of the others.
    lost->transform().SetPosition({0, std::numeric_limits<float>::quiet_NaN(), 0});
    Steps(runner, 3);
    // Three steps and one entry: the bad place is reported when first met, not again in each step.
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains("lost"));
    // The lost one must not hide its neighbours from the sweep.
    EXPECT_EQ(Take(), (Journal{"racer enter ahead:area", "ahead enter racer:Player"}));
}

}  // namespace
}  // namespace medley
