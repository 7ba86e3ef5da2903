/*
 * Runs tweens in a headless scene at 60 frames a second and checks where their targets stand after
 * a counted number of frames. A tween is made by a shortcut, shaped by chained settings, and
 * advanced by stepping the runner, while its handle tells whether it is still alive. The tests go
 * from motion shapes and easing curves to clocks, loops, callbacks, killing, slot reuse and bad
 * input, and end with the component that plays a tween from its own settings. End values are
 * mostly compared exactly, because a finished tween must land on its target and not merely close
 * to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace medley {
namespace {

// Rounds to the nearest frame, so a float product slightly under a whole number does not lose a
// frame: 1.5 seconds give 90.
int Frames(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }

// Gives each test a fresh scene with one object to animate; the scene owns that object, so the
// pointer dangles once a test destroys it.
struct TweenFixture : ::testing::Test {
    // Must stay declared before the runner. Members are initialised in this order, and the
    // runner's setup fills the pointer while it is being built; declared later, it would be reset
    // to null afterwards.
    GameObject* box = nullptr;
    HeadlessRunner runner{[this](Scene& s) { box = &s.CreateObject("box"); }};
    Transform& t() { return box->transform(); }
    TweenSystem& system() { return runner.scene().System<TweenSystem>(); }
};

// --- Shapes -------------------------------------------------------------------------------------

struct JumpCase {
    // Both points share a height in every case, so the rise can be measured from the start alone.
    glm::vec3 start, end;
    float power;
    int jumps;
    float duration;
};

TEST_F(TweenFixture, JumpLandsExactlyAndPeaksAtItsPowerMidHop) {
    const JumpCase cases[] = {
        {{0, 0, 0}, {0, 0, 6}, 2.0f, 1, 1.0f},
        {{1, 0.5f, 0}, {1, 0.5f, -9}, 1.5f, 3, 1.5f},
        {{0, 0, 0}, {4, 0, 0}, -1.0f, 2, 1.0f},  // a dip is a jump too
    };
    for (const JumpCase& c : cases) {
        SCOPED_TRACE("jumps " + std::to_string(c.jumps));
        t().SetPosition(c.start);
        Tween jump = Tweens::Jump(t(), c.end, c.power, c.jumps, c.duration);
        const int frames = Frames(c.duration);
        // Comes to 60, 30 and 30 frames for the three cases. All are even, so one stepped frame
        // falls exactly on each peak; a new case needs whole, even hops too.
        const int hopFrames = frames / c.jumps;
        float highest = 0.0f;
        for (int f = 1; f <= frames; ++f) {
            runner.Step();
            const float rise = t().position().y - c.start.y;  // start and end share a height
            highest = std::max(highest, std::fabs(rise));
            if (f % hopFrames == 0) {
                EXPECT_NEAR(rise, 0.0f, 1e-4f) << "landing at frame " << f;
            }
            // With three hops of 30 frames the peaks fall on frames 15, 45 and 75. The height
            // follows time within the hop, so easing the travel along the ground does not shift
            // them.
            if (f % hopFrames == hopFrames / 2) {
                EXPECT_NEAR(rise, c.power, 1e-4f) << "peak at frame " << f;
            }
            // Together with the check after the loop, this pins the end to one frame: alive on the
            // last but one, finished on the last.
            if (f == frames - 1) {
                EXPECT_TRUE(jump.IsActive());
            }
        }
        // Catches an overshoot on the frames between the peaks, which the check at mid-hop would
        // miss.
        EXPECT_NEAR(highest, std::fabs(c.power), 1e-4f);
        EXPECT_EQ(t().position(), c.end);
        EXPECT_FALSE(jump.IsActive());
    }
}

TEST_F(TweenFixture, JumpTravelsTheLineWithTheDefaultOutQuad) {
    Tweens::Jump(t(), {0, 0, 8}, 1.0f, 1, 1.0f);
    runner.Step(30);
    // Halfway in time, OutQuad gives 1 - 0.5 * 0.5 = 0.75 of the way, so z is 6 of 8.
    EXPECT_NEAR(t().position().z, 8.0f * 0.75f, 1e-4f);
    EXPECT_NEAR(t().position().y, 1.0f, 1e-4f);
}

// Selects both the shortcut that makes the punch and the way its swing is measured.
enum class PunchChannel { Position, Rotation, Scale };

struct PunchCase {
    PunchChannel channel;
    glm::vec3 punch;
    int vibrato;
    // At 0 the swing must not pass behind the start; with a larger value it may.
    float elasticity;
};

TEST_F(TweenFixture, PunchSwingsAndEndsExactlyWhereItBegan) {
    const PunchCase cases[] = {
        {PunchChannel::Position, {0, 75, 0}, 1, 1.0f},
        {PunchChannel::Position, {2, 0, 0}, 3, 0.0f},
        {PunchChannel::Rotation, {0, 180, 0}, 4, 1.0f},
        {PunchChannel::Scale, {0.5f, 0.5f, 0.5f}, 10, 0.5f},
    };
    for (const PunchCase& c : cases) {
        SCOPED_TRACE("vibrato " + std::to_string(c.vibrato));
        t().SetLocalPosition({1, 2, 3});
        t().SetLocalEulerAngles({0, 30, 0});
        t().SetLocalScale({2, 2, 2});
        const glm::vec3 position = t().localPosition();
        const glm::quat rotation = t().localRotation();
        const glm::vec3 scale = t().localScale();
        using Make = Tween (*)(Transform&, const glm::vec3&, float, int, float);
        // The three shortcuts share one signature. A call through a function pointer gets no
        // default arguments, which is why vibrato and elasticity are both passed.
        const Make make = c.channel == PunchChannel::Position   ? &Tweens::PunchPosition
                          : c.channel == PunchChannel::Rotation ? &Tweens::PunchRotation
                                                                : &Tweens::PunchScale;
        Tween punch = make(t(), c.punch, 1.0f, c.vibrato, c.elasticity);
        float farthest = 0.0f;
        for (int f = 0; f < 60; ++f) {
            runner.Step();
            glm::vec3 offset = c.channel == PunchChannel::Position ? t().localPosition() - position
                               : c.channel == PunchChannel::Scale  ? t().localScale() - scale
                                                                   : glm::vec3(0.0f);
            // Measures the swing along the punch direction. The rotation branch yields an angle
            // without a sign, so the check for going behind the start would mean nothing there;
            // the one rotation case has elasticity 1 and skips it.
            const float along = c.channel == PunchChannel::Rotation
                                    ? glm::degrees(glm::angle(glm::inverse(rotation) * t().localRotation()))
                                    : glm::dot(offset, glm::normalize(c.punch));
            farthest = std::max(farthest, std::fabs(along));
            if (c.elasticity == 0.0f) {
                EXPECT_GE(along, -1e-4f) << "went behind the start at frame " << f;
            }
        }
        // For the punch of 75 units this asks for more than 60. Without it, a punch that did not
        // move at all would pass the checks below.
        EXPECT_GT(farthest, 0.8f * glm::length(c.punch)) << "the first swing nearly reaches the punch";
        EXPECT_FALSE(punch.IsActive());
        // Position and scale are checked in every case, so a punch on one channel must also leave
        // the others as they were.
        EXPECT_EQ(t().localPosition(), position);
        EXPECT_EQ(t().localScale(), scale);
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped.
        EXPECT_NEAR(std::fabs(glm::dot(t().localRotation(), rotation)), 1.0f, 1e-6f);
    }
}

struct RotateCase {
    glm::vec3 from, to;
    // Index into the Euler angles: 0 for x, 1 for y, 2 for z.
    int axis;
};

TEST_F(TweenFixture, LocalRotateTakesTheShortWayThroughZero) {
    const RotateCase cases[] = {
        {{0, 350, 0}, {0, 10, 0}, 1},
        {{0, 10, 0}, {0, 350, 0}, 1},
        {{350, 0, 0}, {10, 0, 0}, 0},
        {{0, 0, 350}, {0, 0, 10}, 2},
    };
    for (const RotateCase& c : cases) {
        SCOPED_TRACE("axis " + std::to_string(c.axis));
        t().SetLocalEulerAngles(c.from);
        Tweens::LocalRotate(t(), c.to, 1.0f);
        // Sums the size of every step, so swinging back and forth would raise it above the 20
        // degrees of the direct way.
        float turned = 0.0f;
        float previous = c.from[c.axis];
        for (int f = 0; f < 60; ++f) {
            runner.Step();
            const float a = t().localEulerAngles()[c.axis];
            // The allowed band is the short arc from 350 through 0 to 10; the long way would leave
            // it at once.
            ASSERT_TRUE(a >= 350.0f - 1e-3f || a <= 10.0f + 1e-3f) << a << " degrees at frame " << f;
            float step = a - previous;
            // Angles read back in 0 to 360, so crossing zero looks like a huge jump: from 359 to 1
            // gives -358, which becomes 2.
            if (step > 180.0f) step -= 360.0f;
            if (step < -180.0f) step += 360.0f;
            turned += std::fabs(step);
            previous = a;
        }
        EXPECT_NEAR(turned, 20.0f, 1e-2f);
        EXPECT_NEAR(t().localEulerAngles()[c.axis], c.to[c.axis], 1e-3f);
    }
}

TEST_F(TweenFixture, RotateReachesAWorldRotationUnderATurnedParent) {
    GameObject& parent = runner.scene().CreateObject("parent");
    parent.transform().SetEulerAngles({0, 90, 0});
    // Local values are kept here, so the box takes on the parent's 90 degrees and the tween has 30
    // left to turn. That is also the local angle it must end with.
    t().SetParent(&parent.transform(), false);
    Tweens::Rotate(t(), {0, 120, 0}, 0.5f);
    runner.Step(30);
    EXPECT_NEAR(t().eulerAngles().y, 120.0f, 1e-3f);
    EXPECT_NEAR(t().localEulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(TweenFixture, LocalPathKeepsAConstantSpeedAcrossSegments) {
    // 7 units in all: 3 along x, then 4 along y; a first waypoint on the start adds nothing.
    Tween path = Tweens::LocalPath(t(), {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, 1.0f, 20).SetEase(Ease::Linear);
    // A quarter of the time covers a quarter of 7 units, 1.75 along x. After half the time it is
    // 3.5: all 3 along x and 0.5 up the second segment.
    runner.Step(15);
    EXPECT_NEAR(glm::distance(t().localPosition(), glm::vec3(1.75f, 0, 0)), 0.0f, 1e-4f);
    runner.Step(15);
    EXPECT_NEAR(glm::distance(t().localPosition(), glm::vec3(3, 0.5f, 0)), 0.0f, 1e-4f);
    runner.Step(30);
    EXPECT_EQ(t().localPosition(), glm::vec3(3, 4, 0));
    EXPECT_FALSE(path.IsActive());
}

TEST_F(TweenFixture, UiAndMaterialShortcutsReachTheirEndsExactly) {
    using Read = std::function<glm::vec4(GameObject&)>;
    // One row per shortcut: start adds the component, sets a known first value and returns the
    // tween, and read fetches the animated value again.
    const struct {
        const char* name;
        std::function<Tween(GameObject&)> start;
        Read read;
        // All values are compared as four floats: a single number is repeated in each, and a 2D
        // position is filled up with zeros.
        glm::vec4 end;
    } cases[] = {
        {"group fade",
         [](GameObject& g) {
             CanvasGroup& group = g.AddComponent<CanvasGroup>();
             group.SetAlpha(1.0f);
             return Tweens::Fade(group, 0.0f, 0.5f);
         },
         [](GameObject& g) { return glm::vec4(g.GetComponent<CanvasGroup>()->alpha()); }, glm::vec4(0.0f)},
        {"image fade keeps the colour",
         [](GameObject& g) {
             Image& image = g.AddComponent<Image>();
             image.SetColor({0.2f, 0.4f, 0.6f, 0.0f});
             return Tweens::Fade(image, 1.0f, 0.5f);
         },
         [](GameObject& g) { return g.GetComponent<Image>()->color(); }, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f)},
        {"image colour",
         [](GameObject& g) {
             Image& image = g.AddComponent<Image>();
             image.SetColor(glm::vec4(1.0f));
             return Tweens::Color(image, {1, 1, 0, 1}, 0.5f);
         },
         [](GameObject& g) { return g.GetComponent<Image>()->color(); }, glm::vec4(1, 1, 0, 1)},
        {"text colour",
         [](GameObject& g) {
             Text& text = g.AddComponent<Text>();
             text.SetColor(glm::vec4(1.0f));
             return Tweens::Color(text, {0, 0, 0, 0.5f}, 0.5f);
         },
         [](GameObject& g) { return g.GetComponent<Text>()->color(); }, glm::vec4(0, 0, 0, 0.5f)},
        {"material slot colour",
         [](GameObject& g) {
             MeshRenderer& mesh = g.AddComponent<MeshRenderer>();
             // Writes to slot 0 without adding one, so it relies on a new renderer already having
             // a slot.
             mesh.materials()[0].color = {0, 0, 0, 0};
             return Tweens::Color(mesh, 0, {1, 1, 1, 1}, 0.5f);
         },
         [](GameObject& g) { return g.GetComponent<MeshRenderer>()->materials()[0].color; }, glm::vec4(1.0f)},
        {"fill amount",
         [](GameObject& g) {
             Image& image = g.AddComponent<Image>();
             image.SetFillAmount(0.0f);
             return Tweens::FillAmount(image, 0.7f, 0.5f);
         },
         [](GameObject& g) { return glm::vec4(g.GetComponent<Image>()->fillAmount()); }, glm::vec4(0.7f)},
        {"anchored position",
         [](GameObject& g) {
             RectTransform& rect = g.AddComponent<RectTransform>();
             rect.SetAnchoredPosition({0, 0});
             // The fractions show that a UI position lands on the given value and is not rounded
             // to whole units.
             return Tweens::AnchorPos(rect, {35.3f, -12.7f}, 0.5f);
         },
         [](GameObject& g) { return glm::vec4(g.GetComponent<RectTransform>()->anchoredPosition(), 0, 0); },
         glm::vec4(35.3f, -12.7f, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& g = runner.scene().CreateObject(c.name);
        // Has to come before the first read, since start is what adds the component that read
        // looks up.
        const Tween tween = c.start(g);
        const glm::vec4 before = c.read(g);
        // 15 frames are half of the 0.5 second tween, so the value must have left the start
        // without having reached the end.
        runner.Step(15);
        EXPECT_NE(c.read(g), before) << "moving";
        EXPECT_NE(c.read(g), c.end) << "not there yet";
        runner.Step(15);
        EXPECT_EQ(c.read(g), c.end);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenFixture, OneAxisAnchorTweenLeavesTheOtherFree) {
    RectTransform& rect = box->AddComponent<RectTransform>();
    Tweens::AnchorPosY(rect, 80.5f, 0.5f);
    runner.Step(10);
    // Changes x while the tween runs and passes y through unchanged. If the tween wrote both axes,
    // x would be overwritten during the next 20 frames.
    rect.SetAnchoredPosition({-40.0f, rect.anchoredPosition().y});
    runner.Step(20);
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(-40.0f, 80.5f));
}

TEST_F(TweenFixture, AMissingMaterialSlotIsLoggedAndLeftAlone) {
    MeshRenderer& mesh = box->AddComponent<MeshRenderer>();
    // Capturing starts before the tween is made, so the message is caught whether it comes from
    // making the tween or from running it.
    LogCapture log;
    Tweens::Color(mesh, 3, {1, 0, 0, 1}, 0.2f);
    runner.Step(15);
    EXPECT_TRUE(log.Contains("slot 3"));
    // Asking for slot 3 must neither grow the list nor fall back to slot 0, which keeps its white.
    ASSERT_EQ(mesh.materials().size(), 1u);
    EXPECT_EQ(mesh.materials()[0].color, glm::vec4(1.0f));
}

// --- Easing -------------------------------------------------------------------------------------

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so the eases must be numbered from 0 without gaps and kEaseCount
    // must match them.
    for (int e = 0; e < kEaseCount; ++e) {
        // Compared exactly, without a tolerance: a curve ending at 0.9999 would leave a tween
        // short of its target.
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f) << "ease " << e;
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f) << "ease " << e;
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), -0.5f), 0.0f) << "ease " << e << " clamps";
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1.5f), 1.0f) << "ease " << e << " clamps";
    }
}

TEST(Easing, FamiliesMirrorAndJoinAsTheyShould) {
    // In, Out, InOut of each family, in enum order after Linear.
    for (int family = 0; family < 10; ++family) {
        // Family 0 is 1, 2, 3 and family 9 is 28, 29, 30. Inserting or reordering an ease breaks
        // this arithmetic, not only the names.
        const auto in = static_cast<Ease>(1 + 3 * family);
        const auto out = static_cast<Ease>(2 + 3 * family);
        const auto inOut = static_cast<Ease>(3 + 3 * family);
        SCOPED_TRACE("family " + std::to_string(family));
        EXPECT_NEAR(EaseValue(inOut, 0.5f), 0.5f, 1e-5f);
        for (float x = 0.05f; x < 1.0f; x += 0.05f) {
            // Out is In turned around in both time and value. For the quadratic family, out at
            // 0.25 is 1 - 0.75 * 0.75 = 0.4375.
            EXPECT_NEAR(EaseValue(out, x), 1.0f - EaseValue(in, 1.0f - x), 1e-5f) << "at " << x;
            // Back and Elastic take their own constants for the in-out halves.
            if (in != Ease::InBack && in != Ease::InElastic && x < 0.5f) {
                // The first half of InOut is In at double speed and half height: InOutQuad at 0.25
                // is 0.5 * 0.5 / 2 = 0.125.
                EXPECT_NEAR(EaseValue(inOut, x), EaseValue(in, 2.0f * x) / 2.0f, 1e-5f) << "at " << x;
            }
        }
    }
}

TEST(Easing, KnownValues) {
    // Fixed points for single curves, as the symmetry checks would also pass for a wrong curve
    // mirrored consistently. Back and Elastic go outside 0 to 1 on the way, so results must not be
    // clamped the way the input is.
    const struct {
        Ease ease;
        float t, value;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},   {Ease::InQuart, 0.5f, 0.0625f},   {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutSine, 0.5f, 0.70711f}, {Ease::InExpo, 0.5f, 0.03125f},   {Ease::InCirc, 0.5f, 0.13397f},
        {Ease::InBack, 0.5f, -0.08770f}, {Ease::OutBack, 0.5f, 1.08770f}, {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-4f) << static_cast<int>(c.ease);
}

// --- Time ---------------------------------------------------------------------------------------

TEST_F(TweenFixture, OnlyUnscaledTweensRunAtTimeScaleZero) {
    for (const bool unscaled : {true, false}) {
        SCOPED_TRACE(unscaled ? "unscaled" : "scaled");
        t().SetLocalPosition({0, 0, 0});
        Time::timeScale = 0.0f;
        // The flag picks the clock: true follows real frame time, false the scaled time, which
        // stands still here.
        Tween move = Tweens::LocalMove(t(), {35, 0, 0}, 0.5f).SetUpdate(unscaled);
        runner.Step(30);
        EXPECT_EQ(t().localPosition().x, unscaled ? 35.0f : 0.0f);
        EXPECT_EQ(move.IsActive(), !unscaled);
        Time::timeScale = 1.0f;
        // In the scaled pass the tween has not moved and is still alive, so it has to be ended
        // explicitly; in the other pass the handle is already dead.
        move.Kill();
    }
}

TEST_F(TweenFixture, DelayHoldsStillThenTheStartIsReadWhenItBegins) {
    // The delay takes 30 frames and the move another 30. Halfway through the move, x is 4, midway
    // between 2 and 6; a start read at creation, when x was 0, would give 3.
    Tween move = Tweens::LocalMove(t(), {6, 0, 0}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    runner.Step(15);
    t().SetLocalPosition({2, 0, 0});  // moved by someone else while waiting
    runner.Step(15);
    EXPECT_NEAR(t().localPosition().x, 2.0f, 1e-4f);
    runner.Step(15);
    EXPECT_NEAR(t().localPosition().x, 4.0f, 1e-4f);
    runner.Step(15);
    EXPECT_EQ(t().localPosition().x, 6.0f);
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenFixture, LoopsRestartOrYoyoAndEndlessOnesNeverComplete) {
    // Two loops of 15 frames each: the first goes out to 1, the second comes back to 0.
    Tween yoyo = Tweens::LocalMove(t(), {1, 0, 0}, 0.25f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
    runner.Step(15);
    EXPECT_NEAR(t().localPosition().x, 1.0f, 1e-4f);
    runner.Step(15);
    EXPECT_EQ(t().localPosition().x, 0.0f) << "an even yoyo ends back at the start";
    EXPECT_FALSE(yoyo.IsActive());

    int completions = 0;
    Tween endless = Tweens::LocalMove(t(), {1, 0, 0}, 0.25f).SetLoops(-1).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    // Ten full runs of 15 frames plus 6 more, and 6 / 15 is the 0.4 expected below. The restarts
    // must not count as completions.
    runner.Step(15 * 10 + 6);
    EXPECT_NEAR(t().localPosition().x, 0.4f, 1e-4f) << "each restart begins at the start again";
    EXPECT_TRUE(endless.IsPlaying());
    EXPECT_EQ(completions, 0);
}

// --- Completion, kill and lifetime ---------------------------------------------------------------

TEST_F(TweenFixture, OnCompleteRunsOnceWithTheEndValueSetAndMayChain) {
    GameObject& other = runner.scene().CreateObject("other");
    int calls = 0;
    glm::vec3 seen{};
    // Lasts 120 frames. The test steps 150 in all, so its callback would have run if the kill
    // below had not taken effect.
    Tween third = Tweens::LocalMove(other.transform(), {0, 9, 0}, 2.0f);
    bool thirdDone = false;
    third.OnComplete([&] { thirdDone = true; });
    // The callback runs while the scene is being stepped, and from there it both kills another
    // tween and makes a new one. The system has to cope with its tweens changing under it.
    Tweens::LocalMove(t(), {5, 0, 0}, 0.5f).OnComplete([&] {
        ++calls;
        seen = t().localPosition();
        third.Kill();
        Tweens::Scale(t(), 3.0f, 0.5f);
    });
    runner.Step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, glm::vec3(5, 0, 0));
    EXPECT_EQ(t().localScale(), glm::vec3(1.0f)) << "a tween made by a callback waits for the next frame";
    runner.Step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t().localScale(), glm::vec3(3.0f));
    runner.Step(90);
    EXPECT_FALSE(thirdDone);
    // Covers the finished move, the killed tween and the chained scale: none may stay behind as
    // active.
    EXPECT_EQ(system().activeCount(), 0);
}

TEST_F(TweenFixture, KillStopsWhereItIsOrCompletes) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "plain");
        t().SetLocalPosition({0, 0, 0});
        int calls = 0;
        Tween move = Tweens::LocalMove(t(), {10, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
        runner.Step(20);
        const float midway = t().localPosition().x;
        ASSERT_GT(midway, 0.0f);
        // Without completing, the value stays where it was and the callback is dropped. With it,
        // the value jumps to the end and the callback runs once.
        move.Kill(complete);
        EXPECT_FALSE(move.IsActive());
        // Runs past the tween's original end, which shows that nothing writes the target or calls
        // back after the kill.
        runner.Step(60);
        EXPECT_EQ(t().localPosition().x, complete ? 10.0f : midway);
        EXPECT_EQ(calls, complete ? 1 : 0);
        move.Kill(true);  // a dead handle does nothing
        EXPECT_EQ(calls, complete ? 1 : 0);
    }
}

TEST_F(TweenFixture, KillTweensOfTouchesOnlyThatTarget) {
    GameObject& other = runner.scene().CreateObject("other");
    Tweens::LocalMove(t(), {1, 0, 0}, 1.0f);
    Tweens::Scale(t(), 2.0f, 1.0f);
    Tween kept = Tweens::LocalMove(other.transform(), {1, 0, 0}, 1.0f);
    runner.Step(10);
    // Returns how many tweens were ended: the move and the scale, both on this transform. Passing
    // true takes them to their ends first.
    EXPECT_EQ(Tweens::KillTweensOf(t(), true), 2);
    EXPECT_EQ(t().localPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(t().localScale(), glm::vec3(2.0f));
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(Tweens::KillTweensOf(t()), 0);
}

// A component with a plain field, to animate a value that has no shortcut of its own.
class Gauge : public Component {
public:
    float level = 0.0f;
};

TEST_F(TweenFixture, ATweenOnADestroyedTargetDiesQuietly) {
    Gauge& gauge = box->AddComponent<Gauge>();
    bool completed = false;
    // The getter and setter hold a bare reference and cannot tell when the gauge is gone. The
    // target given first is what ties the tween to the component's lifetime.
    Tween fill = Tweens::To<float>(
        gauge, [&gauge] { return gauge.level; }, [&gauge](const float& v) { gauge.level = v; }, 1.0f, 1.0f);
    fill.OnComplete([&] { completed = true; });
    Tween move = Tweens::Jump(t(), {0, 0, 5}, 1.0f, 2, 1.0f);
    runner.Step(10);
    // Takes the gauge and the transform with it while both tweens are mid-run. They must end
    // without writing and without calling back.
    runner.scene().Destroy(*box);
    runner.Step(60);  // ASan would catch a write to the freed object
    EXPECT_FALSE(fill.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(system().activeCount(), 0);
}

TEST_F(TweenFixture, OldHandlesStayDeadWhenTheirSlotIsReused) {
    Tween first = Tweens::LocalMove(t(), {1, 0, 0}, 0.1f);
    // 0.1 seconds are 6 frames, so the first tween is finished and its slot is free before the
    // second is made.
    runner.Step(6);
    ASSERT_FALSE(first.IsActive());
    Tween second = Tweens::LocalMove(t(), {2, 0, 0}, 1.0f);
    EXPECT_EQ(system().poolSize(), 1) << "the finished slot is reused";
    // Both handles refer to the same slot by now, so the old one must be recognised as outdated
    // instead of reaching the tween that took its place.
    first.Kill();
    first.Pause();
    EXPECT_TRUE(second.IsPlaying());

    // Two hundred at a time, twice over, needs only two hundred records.
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 200; ++i) crowd.push_back(&runner.scene().CreateObject("c"));
    // Each round steps well past the 12 frames its tweens last, so the second round finds the
    // slots of the first free again.
    for (int round = 0; round < 2; ++round) {
        for (GameObject* g : crowd) Tweens::LocalMove(g->transform(), {0, 1, 0}, 0.2f);
        runner.Step(70);
    }
    // The one above 200 is the second tween, which is still running when the first round is made.
    EXPECT_LE(system().poolSize(), 201);
}

TEST_F(TweenFixture, BadInputIsLoggedAndStillCompletes) {
    const struct {
        // Serves as the trace label and also as the text the log entry must contain, so renaming a
        // row can fail its test.
        const char* what;
        std::function<Tween(Transform&)> make;
    } cases[] = {
        {"duration", [](Transform& t) { return Tweens::LocalMove(t, {1, 0, 0}, -1.0f); }},
        {"jump count", [](Transform& t) { return Tweens::Jump(t, {1, 0, 0}, 1.0f, 0, 0.1f); }},
        {"vibrato", [](Transform& t) { return Tweens::PunchPosition(t, {1, 0, 0}, 0.1f, 0); }},
        {"elasticity", [](Transform& t) { return Tweens::PunchScale(t, {1, 0, 0}, 0.1f, 2, 3.0f); }},
        {"loops", [](Transform& t) { return Tweens::Scale(t, 1.0f, 0.1f).SetLoops(0); }},
        {"delay", [](Transform& t) { return Tweens::Scale(t, 1.0f, 0.1f).SetDelay(-2.0f); }},
        {"no waypoints", [](Transform& t) { return Tweens::LocalPath(t, {}, 0.1f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture per case, so that the count of one entry below covers this case alone.
        LogCapture log;
        bool done = false;
        // The callback is attached after the tween has been made, so even a bad duration must not
        // finish it on the spot, or the completion would be missed.
        c.make(t()).OnComplete([&] { done = true; });
        // One frame more than the 6 that 0.1 seconds take. Completing within it means that a
        // negative delay adds no wait and zero loops do not run on.
        runner.Step(7);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_TRUE(log.Contains(c.what)) << log.Entries()[0];
        EXPECT_TRUE(done);
    }
    LogCapture log;
    // Without a getter there is no start value to read, so unlike the cases above this gives back
    // a dead handle.
    EXPECT_FALSE(Tweens::To<float>(*box, nullptr, [](const float&) {}, 1.0f, 1.0f).IsActive());
    EXPECT_TRUE(log.Contains("getter"));
}

// --- TweenAnimation ------------------------------------------------------------------------------

struct AnimationFixture : ::testing::Test {
    // Declared before the runner for the same reason as in the other fixture: the setup below
    // fills it during construction.
    TweenAnimation* anim = nullptr;
    HeadlessRunner runner{[this](Scene& s) {
        GameObject& g = s.CreateObject("cam");
        g.transform().SetLocalPosition({0, 1, 0});
        anim = &g.AddComponent<TweenAnimation>();
        // Moves by 4 along z, linearly, from (0, 1, 0). The duration keeps its default, and the
        // tests rely on that being 60 frames. Auto play is off so that each test decides when the
        // run begins.
        anim->kind = TweenAnimation::Kind::MoveBy;
        anim->value = {0, 0, 4};
        anim->ease = Ease::Linear;
        anim->autoPlay = false;
    }};
    glm::vec3 position() const { return anim->transform().localPosition(); }
};

TEST_F(AnimationFixture, RestartMidRunGoesBackToTheStartFirst) {
    anim->Restart();
    runner.Step(20);
    ASSERT_GT(position().z, 1.0f);
    anim->Restart();
    EXPECT_EQ(position(), glm::vec3(0, 1, 0)) << "at once, before any step";
    // 59 frames leave it playing and one more ends it, so the restart has also cleared the 20
    // frames already run.
    runner.Step(59);
    EXPECT_TRUE(anim->IsPlaying());
    runner.Step(1);
    EXPECT_EQ(position(), glm::vec3(0, 1, 4));
    EXPECT_FALSE(anim->IsPlaying());
    // The move is relative, so starting from the end would carry it on to z = 8. It has to
    // remember where the first run began.
    anim->Restart();
    EXPECT_EQ(position(), glm::vec3(0, 1, 0)) << "a finished one restarts from its start too, not from its end";
}

TEST_F(AnimationFixture, PauseHoldsAndPlayResumes) {
    anim->Pause();  // idle: harmless
    anim->Play();
    // 15 frames before the pause and 45 after make up the 60 of a full run; the 30 paused ones do
    // not count.
    runner.Step(15);
    anim->Pause();
    EXPECT_FALSE(anim->IsPlaying());
    const glm::vec3 held = position();
    runner.Step(30);
    EXPECT_EQ(position(), held);
    anim->Play();
    runner.Step(45);
    EXPECT_EQ(position(), glm::vec3(0, 1, 4));
}

TEST_F(AnimationFixture, LoopingShakeRestartsFromRestAfterAStop) {
    anim->kind = TweenAnimation::Kind::ShakePosition;
    anim->value = {0.3f, 0.3f, 0.0f};
    anim->duration = 0.5f;
    // A negative count repeats without end, as it does for a tween's own loops.
    anim->loops = -1;
    anim->Restart();
    runner.Step(7);
    EXPECT_NE(position(), glm::vec3(0, 1, 0));
    // A camera stops its shake by pausing it and putting itself back.
    anim->Pause();
    // Differs from the start in y, so the checks can tell a paused shake that writes nothing from
    // a restart that returns to the recorded start.
    anim->transform().SetLocalPosition({0, 0, 0});
    runner.Step(10);
    EXPECT_EQ(position(), glm::vec3(0, 0, 0));
    anim->Restart();
    EXPECT_EQ(position(), glm::vec3(0, 1, 0));
    // 300 frames are ten loops of 30. Were each loop to begin from the shaken position, the
    // offsets could add up.
    runner.Step(300);
    EXPECT_TRUE(anim->IsPlaying());
    // The strength vector is about 0.42 long, so 0.6 leaves some room while still catching a
    // drift.
    EXPECT_LT(glm::distance(position(), glm::vec3(0, 1, 0)), 0.6f);
}

TEST_F(AnimationFixture, AutoPlayRestartsOnEveryEnable) {
    anim->autoPlay = true;
    anim->unscaled = true;
    Time::timeScale = 0.0f;
    GameObject& g = anim->gameObject();
    // The object was active already, so it is switched off first to make the next call a real
    // enable.
    g.SetActive(false);
    g.SetActive(true);
    EXPECT_TRUE(anim->IsPlaying());
    // Half of the 60 frames, so z is 2 of 4.
    runner.Step(30);
    EXPECT_NEAR(position().z, 2.0f, 1e-4f) << "unscaled: runs through time scale 0";
    g.SetActive(false);
    EXPECT_FALSE(anim->IsPlaying());
    g.SetActive(true);
    // Enabling puts it back at the start at once, before any step.
    EXPECT_EQ(position(), glm::vec3(0, 1, 0));
    // Needs the full 60 frames again, not the 30 that were left when it was disabled.
    runner.Step(60);
    EXPECT_EQ(position(), glm::vec3(0, 1, 4));
}

}  // namespace
}  // namespace medley
