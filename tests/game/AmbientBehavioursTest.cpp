/*
 * Puts the small scenery components one or a few at a time into a headless scene, steps a known
 * number of frames and checks what they left behind. Build reseeds the shared random generator and
 * makes a new scene, so a test can seed, make the draw itself, build with the same seed and expect
 * the component to have drawn the same value. Sixty frames stand for one second, and a time scale
 * of 0 separates components that follow the clock from those that count frames. Time scale and
 * render settings are global, so they are put back after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/RenderSettings.h"
#include "engine/physics/Body.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/ui/Image.h"
#include "game/effects/BillBoard.h"
#include "game/effects/CameraDepthEnable.h"
#include "game/effects/DisableAfter.h"
#include "game/effects/FloatBoat.h"
#include "game/effects/RandomAnimatorController.h"
#include "game/effects/RandomMaterial.h"
#include "game/effects/RandomMesh.h"
#include "game/effects/RandomSprite.h"
#include "game/effects/Rotate.h"
#include "game/effects/RotateAround.h"
#include "game/effects/ScreenEdgeColliders.h"
#include "game/effects/SinWaveMovment.h"
#include "game/effects/SkyBoxChanger.h"

namespace medley {
namespace {

constexpr float kFrame = static_cast<float>(HeadlessRunner::kFrameSeconds);

// Each call makes a separate sprite with the same name and size, so the tests tell sprites apart
// by pointer and not by content.
std::shared_ptr<const Sprite> Dot() { return std::make_shared<const Sprite>("dot", glm::ivec2(1, 1)); }

// A quaternion and its negative describe the same rotation, hence the absolute value. The dot
// product is the cosine of half the angle between the two, so this limit allows about half a
// degree.
bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 0.99999f; }

// A scene of one object "Thing" (at `at`, carrying whatever `setUp` adds) and a main camera.
class AmbientTest : public ::testing::Test {
public:
    void TearDown() override {
        Time::timeScale = 1.0f;
        RenderSettings::Reset();
    }

    // Can be called repeatedly within a test. Each call replaces the runner, so references into
    // the earlier scene are dead afterwards and must be fetched again through thing() or t().
    void Build(std::function<void(GameObject&)> setUp, glm::vec3 at = glm::vec3(0.0f), float timeScale = 1.0f,
               std::uint32_t seed = 1) {
        RenderSettings::Reset();
        // Seeded before the scene exists, so that draws made while it is being built also come
        // from this seed.
        Random::Seed(seed);
        // The set-up function and position are captured by value, so the scene builder does not
        // depend on this call's arguments staying alive.
        runner = std::make_unique<HeadlessRunner>([setUp, at](Scene& s) {
            // The camera is created before setUp runs, so a set-up function can look it up by
            // name.
            GameObject& cam = s.CreateObject("Camera");
            cam.tag = Camera::kMainCameraTag;
            cam.transform().SetPosition({0, 2, -10});
            cam.AddComponent<Camera>();
            GameObject& thing = s.CreateObject("Thing");
            thing.transform().SetPosition(at);
            setUp(thing);
        });
        Time::timeScale = timeScale;
    }
    GameObject& thing() { return *runner->scene().Find("Thing"); }
    Transform& t() { return thing().transform(); }

    std::unique_ptr<HeadlessRunner> runner;
};

// Spinning and circling: where the object is after a number of frames.
TEST_F(AmbientTest, SpinsAndCirclesTurnByTheirOwnClocks) {
    const glm::quat tilted = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    // The angle is speed times seconds: 90 degrees a second for 60 frames gives 90, and -45 for
    // 120 frames gives -90. The axis (2, 0, 0) has length 2 but must not double the turn, and a
    // zero axis must leave the rotation as it was.
    struct Case {
        const char* name;
        glm::vec3 axis;
        float speed;
        float timeScale;
        int frames;
        glm::quat start;
        glm::quat expected;
    } cases[] = {
        {"a quarter turn a second", {0, 1, 0}, 90, 1, 60, glm::quat(1, 0, 0, 0),
         glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))},
        // The axis is the object's own: on a turned object a local x turn is not a world x turn.
        {"about its own axis", {2, 0, 0}, -45, 1, 120, tilted, tilted * glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0))},
        {"no speed", {0, 1, 0}, 0, 1, 60, tilted, tilted},
        {"no axis", {0, 0, 0}, 90, 1, 60, tilted, tilted},
        {"a paused game", {0, 1, 0}, 90, 0, 60, tilted, tilted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(
            [&](GameObject& g) {
                g.transform().SetLocalRotation(c.start);
                auto& r = g.AddComponent<Rotate>();
                r.axis = c.axis;
                r.speed = c.speed;
            },
            {}, c.timeScale);
        runner->Step(c.frames);
        EXPECT_TRUE(SameRotation(t().localRotation(), c.expected));
    }

    // Circling counts frames, not seconds: it goes on at time scale 0.
    for (const float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        Build(
            [](GameObject& g) {
                // The pivot is at (2, 5, 0) and the object at (0, 1, 0), so the offset across the
                // ground is (-2, 0). The difference in height must not matter: the object circles
                // the pivot's vertical axis at its own height.
                GameObject& pivot = g.scene().CreateObject("Pivot");
                pivot.transform().SetPosition({2, 5, 0});
                auto& r = g.AddComponent<RotateAround>();
                r.target = pivot;
            },
            {0, 1, 0}, timeScale);
        // Ninety frames make a quarter turn, one degree a frame. That carries the offset from -2
        // along x to +2 along z, so the object ends at (2, 1, 2), itself turned by the same 90
        // degrees.
        runner->Step(90);
        EXPECT_LT(glm::distance(t().position(), glm::vec3(2, 1, 2)), 1e-4f);
        EXPECT_TRUE(SameRotation(t().rotation(), glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))));
    }
}

TEST_F(AmbientTest, SineWaveDriftsAboveItsStartAndBackAtItsOwnSpeed) {
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Random::Seed(seed);
        // Build seeds the generator again with the same number, so the component's own first draw
        // must give this value.
        const float drawn = Random::Range(0.5f, 1.2f);
        Build([](GameObject& g) { g.AddComponent<SinWaveMovment>().magnitude = 0.002f; }, {0, 1, 0}, 1.0f, seed);
        // One frame has to pass before the drawn speed is read. It also counts as the first frame
        // of the period, which is why the loop below starts at 1.
        runner->Step();
        const auto& wave = *thing().GetComponent<SinWaveMovment>();
        EXPECT_FLOAT_EQ(wave.speed, drawn);
        // Each frame adds magnitude × sin(t × speed): about magnitude / (frame × speed) × (1 − cos).
        const int period = static_cast<int>(std::round(2.0 * M_PI / wave.speed / kFrame));
        // At speed 1 the period is about 377 frames (2 pi times 60).
        float highest = 0.0f;
        for (int f = 1; f < period; ++f) {
            runner->Step();
            const float y = t().position().y - 1.0f;
            const double time = Time::time();
            // Adding up the sine frame by frame approximates its integral, and the 0.01 tolerance
            // covers the difference.
            const float expected = 0.002f / (kFrame * wave.speed) * static_cast<float>(1.0 - std::cos(time * wave.speed));
            ASSERT_NEAR(y, expected, 0.01f) << "frame " << f;
            // 1 - cos is not below zero, so the object rises from its start and comes back without
            // dipping under it; the small margin is for rounding.
            ASSERT_GE(y, -1e-4f) << "frame " << f;
            highest = std::max(highest, y);
        }
        // The peak comes half a period in, where 1 - cos is 2. At speed 1 that is 2 x 0.002 x 60 =
        // 0.24 above the start.
        EXPECT_NEAR(highest, 2 * 0.002f / (kFrame * wave.speed), 0.01f);
        EXPECT_NEAR(t().position().y, 1.0f, 0.01f);
    }
}

TEST_F(AmbientTest, FloatingBodySettlesAtTheWaterLevel) {
    // The zero random range gives the still cases a tight band of 0.05; random shoves keep the
    // last one moving, so it gets 0.3.
    struct Case {
        const char* name;
        float startY;
        glm::vec2 randomRange;
        float band;  // how far from the water level it may be after 20 s
    } cases[] = {
        {"dropped from above", 3.0f, {0, 0}, 0.05f},
        {"held under", 0.0f, {0, 0}, 0.05f},
        {"shoved at random", 1.0f, {-0.5f, 0.5f}, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(
            [&](GameObject& g) {
                g.AddComponent<Body>();
                auto& f = g.AddComponent<FloatBoat>();
                f.randomRange = c.randomRange;
            },
            {4, c.startY, 0});
        auto& boat = *thing().GetComponent<FloatBoat>();
        auto& body = *thing().GetComponent<Body>();
        float lowest = c.startY, highest = c.startY;
        // 1200 frames, or 20 s, give the bobbing time to die down before the final height is
        // compared.
        for (int step = 0; step < 60 * 20; ++step) {
            runner->Step();
            lowest = std::min(lowest, t().position().y);
            highest = std::max(highest, t().position().y);
        }
        EXPECT_NEAR(t().position().y, boat.waterLevel, c.band);
        // The factor is 1 at the water level, falls to 0 at floatHeight above it and grows beyond
        // 1 below it. The tolerance is needed because the body goes on moving a little around its
        // resting height.
        EXPECT_NEAR(boat.forceFactor, 1.0f - (body.position().y - boat.waterLevel) / boat.floatHeight, 0.05f);
        // Above waterLevel + floatHeight nothing holds it up: from above it falls through first.
        if (c.startY > 2.0f) {
            EXPECT_LT(lowest, boat.waterLevel);
            // Exact equality is meant: a body dropped from above must not bounce higher than where
            // it began.
            EXPECT_EQ(highest, c.startY);
        }
        // Holds for the shoved case too, so the random force does not push the body along x.
        EXPECT_FLOAT_EQ(t().position().x, 4.0f);
    }
}

TEST_F(AmbientTest, StillFloatersLeaveTheSharedSequenceAlone) {
    Random::Seed(9);
    // The first value after seed 9. Build seeds with 9 again, so getting this same value after 120
    // frames proves that no component drew in between.
    const float untouched = Random::value();
    Build([](GameObject& g) {
        g.AddComponent<Body>();
        g.AddComponent<FloatBoat>();
        g.AddComponent<Rotate>();
    }, {0, 1.2f, 0}, 1.0f, 9);
    runner->Step(120);
    EXPECT_EQ(Random::value(), untouched);
}

// The pickers: each gives the entry the shared generator's next draw names, so over seeds every
// entry turns up, and a one-entry list always gives its entry.
TEST_F(AmbientTest, PickersTakeTheSharedDrawOverSeeds) {
    // These three look alike and differ only as objects; the sprite picker is checked by pointer.
    const auto red = Dot();
    const auto green = Dot();
    const auto blue = Dot();
    const std::vector<std::shared_ptr<const Sprite>> sprites{red, green, blue};
    const auto walk = std::make_shared<const ControllerSet>("walk");
    const auto hop = std::make_shared<const ControllerSet>("hop");
    const auto skip = std::make_shared<const ControllerSet>("skip");
    const std::vector<std::shared_ptr<const ControllerSet>> sets{walk, hop, skip};
    const std::vector<SkyMaterial> skies{{.name = "dawn"}, {.name = "noon"}, {.name = "dusk"}};
    // The lists must leave out what a fresh component shows by itself. The empty-list case expects
    // -1, and a default that was also in the list would be reported as an entry.
    const std::vector<PrimitiveMesh> meshes{PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder};

    // Each row adds one picker, along with the component it changes, holding the first n entries
    // of its list, and reads back which entry is showing. The loop below then treats all five
    // alike.
    struct Picker {
        const char* name;
        std::function<void(GameObject&, int entries)> add;
        // Which entry the scene shows now (-1: none of the list).
        std::function<int(AmbientTest&)> shown;
    } pickers[] = {
        {"RandomMaterial",
         [](GameObject& g, int n) {
             g.AddComponent<MeshRenderer>();
             auto& p = g.AddComponent<RandomMaterial>();
             // Each material is named after its index, so the name read back converts straight to
             // the entry's number. A material with no name means that nothing was picked.
             for (int i = 0; i < n; ++i) p.materials.push_back({.name = std::to_string(i)});
         },
         [](AmbientTest& a) {
             const std::string& name = a.thing().GetComponent<MeshRenderer>()->material().name;
             return name.empty() ? -1 : std::stoi(name);
         }},
        {"RandomMesh",
         [&](GameObject& g, int n) {
             g.AddComponent<MeshRenderer>();
             g.AddComponent<RandomMesh>().meshes.assign(meshes.begin(), meshes.begin() + n);
         },
         [&](AmbientTest& a) {
             const PrimitiveMesh m = a.thing().GetComponent<MeshRenderer>()->mesh;
             for (size_t i = 0; i < meshes.size(); ++i)
                 if (meshes[i] == m) return static_cast<int>(i);
             return -1;
         }},
        {"RandomAnimatorController",
         [&](GameObject& g, int n) {
             g.AddComponent<AnimationController>();
             g.AddComponent<RandomAnimatorController>().runtimeAnimatorControllers.assign(sets.begin(), sets.begin() + n);
         },
         [&](AmbientTest& a) {
             const auto& set = a.thing().GetComponent<AnimationController>()->controllerSet();
             for (size_t i = 0; i < sets.size(); ++i)
                 if (sets[i] == set) return static_cast<int>(i);
             return -1;
         }},
        {"SkyBoxChanger",
         [&](GameObject& g, int n) { g.AddComponent<SkyBoxChanger>().skyboxMats.assign(skies.begin(), skies.begin() + n); },
         [&](AmbientTest&) {
             for (size_t i = 0; i < skies.size(); ++i)
                 if (skies[i] == RenderSettings::skybox) return static_cast<int>(i);
             return -1;
         }},
        {"RandomSprite",
         [&](GameObject& g, int n) {
             auto& image = g.AddComponent<Image>();
             auto& p = g.AddComponent<RandomSprite>();
             p.images.assign(sprites.begin(), sprites.begin() + n);
             // This picker is told which image to change, where the other rows leave their picker
             // to find its target.
             p.image = image;
         },
         [&](AmbientTest& a) {
             const auto& sprite = a.thing().GetComponent<Image>()->sprite();
             for (size_t i = 0; i < sprites.size(); ++i)
                 if (sprites[i] == sprite) return static_cast<int>(i);
             return -1;
         }},
    };
    for (const Picker& p : pickers) {
        SCOPED_TRACE(p.name);
        std::set<int> seen;
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            Random::Seed(seed);
            // Drawn before Build, which seeds again with the same number. The picker must
            // therefore make the first draw of the new scene, over the same range of 0 to 2.
            const int drawn = Random::Range(0, 3);
            Build([&](GameObject& g) { p.add(g, 3); }, {}, 1.0f, seed);
            runner->Step(2);
            ASSERT_EQ(p.shown(*this), drawn) << "seed " << seed;
            seen.insert(drawn);
        }
        // Twenty seeds have to name all three entries between them; otherwise a picker stuck on
        // one entry could pass.
        EXPECT_EQ(seen.size(), 3u);
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            Build([&](GameObject& g) { p.add(g, 1); }, {}, 1.0f, seed);
            runner->Step(2);
            EXPECT_EQ(p.shown(*this), 0);
        }
        // An empty list is the scene's mistake: one line naming it, nothing changed, no crash.
        LogCapture log;
        // No seed is passed because with no entries the outcome does not depend on a draw.
        Build([&](GameObject& g) { p.add(g, 0); });
        runner->Step(2);
        EXPECT_EQ(p.shown(*this), -1);
        // Exactly one line over two frames, so the complaint is not repeated each frame.
        EXPECT_EQ(log.Entries().size(), 1u);
        EXPECT_NE(log.Entries().at(0).find(std::string(p.name) + " on Thing"), std::string::npos) << log.Entries().at(0);
    }
}

TEST_F(AmbientTest, RandomSpritePicksAgainAtEachEnable) {
    const std::vector<std::shared_ptr<const Sprite>> sprites{Dot(),
                                                             Dot()};
    Random::Seed(4);
    // Twelve draws in a row from one seed, one for each time the object is enabled. An extra or
    // missing draw would shift all the later ones.
    std::vector<int> expected;
    for (int i = 0; i < 12; ++i) expected.push_back(Random::Range(0, 2));
    Build([&](GameObject& g) {
        auto& p = g.AddComponent<RandomSprite>();
        p.images = sprites;
        p.image = g.AddComponent<Image>();
    }, {}, 1.0f, 4);
    GameObject& g = thing();
    std::vector<int> shown;
    for (int i = 0; i < 12; ++i) {
        // The first pick comes from the scene's start, so only the eleven later rounds switch the
        // object off and on.
        if (i > 0) {
            g.SetActive(false);
            g.SetActive(true);
        }
        runner->Step();
        shown.push_back(g.GetComponent<Image>()->sprite() == sprites[0] ? 0 : 1);
    }
    EXPECT_EQ(shown, expected);
}

// The first-frame pickers draw after every Start of their frame, so a Start that draws (as the
// track builder and the racers do) gets the same value with or without scenery.
TEST_F(AmbientTest, PickersDrawAfterTheFirstFramesStarts) {
    class StartDraw : public Component {
    public:
        // The value stays at -1 if Start does not run, which the comparison would catch.
        float drawn = -1.0f;
        void Start() override { drawn = Random::value(); }
    };
    Random::Seed(11);
    // What Start should draw when nothing else has touched the generator.
    const float alone = Random::value();
    Build([](GameObject& g) {
        g.AddComponent<SkyBoxChanger>().skyboxMats = {{.name = "a"}, {.name = "b"}};
        g.AddComponent<SinWaveMovment>();
        // Created after the object with the pickers, so if those drew in their own Start they
        // would be likely to come first and take this value.
        g.scene().CreateObject("Later").AddComponent<StartDraw>();
    }, {}, 1.0f, 11);
    runner->Step();
    EXPECT_EQ(runner->scene().Find("Later")->GetComponent<StartDraw>()->drawn, alone);
}

TEST_F(AmbientTest, DisableAfterSwitchesOffOnceOnScaledTime) {
    // The wait starts during the first frame, so the object is still on in the frame that
    // completes the wait and goes off in the one after: 3 s is 180 frames, off in frame 181. A
    // wait of 0 still leaves it on for frame 1 and off in frame 2.
    struct Case {
        const char* name;
        float after;
        float timeScale;
        int stillOnAt;  // the last frame it is on (-1: never off)
    } cases[] = {
        {"three seconds", 3.0f, 1.0f, 180},
        {"at once", 0.0f, 1.0f, 1},
        {"half a second", 0.5f, 1.0f, 30},
        {"a paused game", 1.0f, 0.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build([&](GameObject& g) { g.AddComponent<DisableAfter>().disapperAfter = c.after; }, {}, c.timeScale);
        GameObject& g = thing();
        // A paused game has no last frame, so 300 frames, five times its 1 s wait, stand in for
        // it.
        const int last = c.stillOnAt < 0 ? 300 : c.stillOnAt;
        runner->Step(last);
        EXPECT_TRUE(g.activeSelf());
        // One more frame marks the exact boundary: the object goes off here, except in the paused
        // case.
        runner->Step();
        EXPECT_EQ(g.activeSelf(), c.stillOnAt < 0);
    }
    // Back on, it stays on: the wait ran once in the object's life.
    Build([](GameObject& g) { g.AddComponent<DisableAfter>().disapperAfter = 0.5f; });
    GameObject& g = thing();
    // Half a second is 30 frames, and the object goes off in the frame after.
    runner->Step(31);
    ASSERT_FALSE(g.activeSelf());
    g.SetActive(true);
    // Two seconds is four times the wait, so a timer started again by the enable would have
    // switched it off by now.
    runner->Step(120);
    EXPECT_TRUE(g.activeSelf());
}

TEST_F(AmbientTest, BillBoardFacesTheCameraUprightAfterItMoves) {
    // Puts its object at a fixed spot in every Update, so the billboard has to follow a camera
    // that moves while the scene is running.
    class Mover : public Component {
    public:
        glm::vec3 to{0.0f};
        void Update() override { transform().SetPosition(to); }
    };
    // The object stands at (1, 0, 5). The places put the camera on different sides of it, some
    // above its height and some level with it.
    for (const glm::vec3 cameraAt : {glm::vec3(0, 2, -10), glm::vec3(8, 0, 3), glm::vec3(-3, 6, 2), glm::vec3(1, 0, 0)}) {
        SCOPED_TRACE(cameraAt.x);
        Build([](GameObject& g) { g.AddComponent<BillBoard>(); }, {1, 0, 5});
        runner->Step();
        // Added after the first frame, so the billboard has already faced the old position and
        // must turn again.
        runner->scene().Find("Camera")->AddComponent<Mover>().to = cameraAt;
        runner->Step(2);
        const glm::vec3 toCamera = glm::normalize(cameraAt - t().position());
        EXPECT_GT(glm::dot(t().forward(), toCamera), 0.99999f);
        // A level right axis means no roll, and an up axis that does not point down means it is
        // not upside down. The forward check alone would accept both mistakes.
        EXPECT_NEAR(t().right().y, 0.0f, 1e-5f);
        EXPECT_GE(t().up().y, 0.0f);
    }
}

TEST_F(AmbientTest, LowerEdgeLiesAlongTheFootOfTheView) {
    Build([](GameObject& g) { g.AddComponent<ScreenEdgeColliders>(); });
    Camera& camera = *runner->scene().Find("Camera")->GetComponent<Camera>();
    // The child is looked up without stepping a frame, so it must already exist when the scene is
    // built. The lookup is guarded so that a missing child fails the assertion below instead of
    // being dereferenced.
    const GameObject* edge = thing().transform().Find("lowerEdge") ? &thing().transform().Find("lowerEdge")->gameObject() : nullptr;
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->tag, "end");
    const auto* collider = edge->GetComponent<EdgeCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger);
    // Viewport coordinates run from 0 to 1 across the view, so these are two opposite corners,
    // taken at the near plane.
    const glm::vec3 bottomLeft = camera.ViewportToWorldPoint({0, 0, camera.nearClip});
    const glm::vec3 topRight = camera.ViewportToWorldPoint({1, 1, camera.nearClip});
    ASSERT_EQ(collider->points().size(), 2u);
    // The edge runs from the bottom left corner to the bottom right, which takes its x from the
    // top right corner and its y from the bottom left. Both sides come from the same conversion,
    // so they can be compared exactly.
    EXPECT_EQ(collider->points()[0], glm::vec2(bottomLeft.x, bottomLeft.y));
    EXPECT_EQ(collider->points()[1], glm::vec2(topRight.x, bottomLeft.y));
    // The test sets no camera on the component, so it has to have found the main one itself.
    EXPECT_EQ(thing().GetComponent<ScreenEdgeColliders>()->camera.get(), &camera);
}

TEST_F(AmbientTest, DepthModeGoesToItsOwnCameraOrTheOneNamed) {
    Build([](GameObject& g) {
        // This object gets a camera of its own, and its component names none, so the mode must go
        // to this camera and not to the main one.
        g.AddComponent<Camera>();
        g.AddComponent<CameraDepthEnable>().depthTextureMode = DepthTextureMode::Depth;
        GameObject& other = g.scene().CreateObject("Other");
        auto& named = other.AddComponent<CameraDepthEnable>();
        // Here the object has no camera and names the main one instead. The two modes differ, so a
        // mode that reached the wrong camera would show.
        named.mainCamera = g.scene().Find("Camera")->GetComponent<Camera>();
        named.depthTextureMode = DepthTextureMode::DepthNormals;
    });
    runner->Step();
    EXPECT_EQ(thing().GetComponent<Camera>()->depthTextureMode, DepthTextureMode::Depth);
    EXPECT_EQ(runner->scene().Find("Camera")->GetComponent<Camera>()->depthTextureMode, DepthTextureMode::DepthNormals);
}

}  // namespace
}  // namespace medley
