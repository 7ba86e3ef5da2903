/*
 * Drives the hint hand and the pulsing hint group through a real game scene and checks where they
 * are and how they look after a counted number of frames. The hand is reached through its static
 * instance, and its current motion through the sequence id in rotine, which tests keep to tell a
 * replaced motion from a running one. Expected values come from phase lengths turned into steps of
 * 1/60 s. Since a motion takes its first step inside the call that starts it, step counts after a
 * call are often one less than the phase lengths.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/HintAnimateCanvas.h"
#include "game/tutorial/SwipeHintImage.h"
#include "game/ui/StattePressButton.h"
#include "GameSceneFixture.h"

namespace medley {
namespace {

// The scene's hand on a level with no tutorial, stepped a frame at a time. Step 1 is the call
// itself: each motion takes its first step at once.
struct Hand : GameSceneFixture {
    Hand() : GameSceneFixture(2) {}

    SwipeHintImage& hand() const { return *SwipeHintImage::instance; }
    glm::vec2 at() const { return hand().myrect->anchoredPosition(); }
    float alpha() const { return hand().targetImgRect->color().w; }
    // The shown hand's opacity, the scene's whiteColor.
    float shownAlpha() const { return hand().whiteColor.w; }
    float scale() const { return hand().targetImgRect->transform().localScale().x; }
    bool shown() const { return hand().targetImgRect->gameObject().activeSelf(); }
    // Asks about whichever sequence rotine holds now, so after a new motion starts it no longer
    // speaks of the old one. Keep the id beforehand to ask about that.
    bool moving() const { return hand().IsSequenceRunning(hand().rotine); }
    // The anchored position after each step, from the call's own step on.
    std::vector<glm::vec2> Track(int steps) {
        // The first entry is read before any frame is run, so index i holds the position after
        // step i + 1, and a track of n entries runs n - 1 frames.
        std::vector<glm::vec2> out{at()};
        for (int i = 1; i < steps; ++i) {
            runner->Step();
            out.push_back(at());
        }
        return out;
    }
};

constexpr int kAppear = 18;  // 0.3 s of 1/60 steps
// 0.75 s of steps. With the appear and the 0.5 s vanish a swipe's cycle is 18 + 45 + 30 = 93
// steps, or 1.55 s.
constexpr int kMove = 45;
constexpr int kVanish = 30;

TEST(HintHand, SwipeUpAppearsMovesVanishesAndRepeatsEveryOnePointFiveFiveSeconds) {
    Hand h;
    // A spot off the swipe's line, so that a hand still waiting here can be told from one already
    // put at the bottom of the range.
    h.hand().myrect->SetAnchoredPosition({7.0f, 7.0f});
    h.hand().SwipeUp();
    EXPECT_TRUE(h.shown());
    const auto track = h.Track(2 * (kAppear + kMove + kVanish) + 2);
    // The first appear stays where the hand was.
    EXPECT_EQ(track[kAppear - 2], glm::vec2(7.0f, 7.0f));
    EXPECT_FLOAT_EQ(h.hand().whiteColor.w, 1.0f) << "the scene shows the hand solid";
    // Then the move from the bottom of the range to its top in 0.75 s, the vanish, and round again.
    // A phase whose sum of 1/60 steps falls just short of its limit takes one step more.
    int top = -1, reset = -1, topAgain = -1;
    // The three marks are found in order, each only once the one before it is set. The limits sit
    // 0.01 inside the ends because the blended position may not land on them exactly.
    for (int i = 0; i < static_cast<int>(track.size()); ++i) {
        if (track[i].y >= 199.99f && top < 0) top = i;
        if (top >= 0 && reset < 0 && track[i].y <= -199.99f) reset = i;
        if (reset >= 0 && topAgain < 0 && track[i].y >= 199.99f) topAgain = i;
    }
    EXPECT_NEAR(top, kAppear + kMove - 1, 2);
    EXPECT_NEAR(reset - top, kVanish, 2);
    EXPECT_NEAR(topAgain - top, kAppear + kMove + kVanish, 3) << "a cycle is 1.55 s";
    EXPECT_FLOAT_EQ(track[top].x, 0.0f);
    // Fifteen steps before the top a third of the move is left, so y should be about 66.7. The
    // tolerance is the travel of one and a half steps, about 13.3.
    EXPECT_NEAR(track[top - kMove / 3].y, -200.0f + 400.0f * 2.0f / 3.0f, 400.0f / kMove * 1.5f) << "evenly";
}

TEST(HintHand, AppearAndVanishBlendColourAndScale) {
    Hand h;
    h.hand().SwipeRight();
    // No frame has run yet: the call's own step has done 1/18 of the blend, which puts the scale
    // at about 0.528.
    EXPECT_NEAR(h.alpha(), h.shownAlpha() / kAppear, 0.01f);
    EXPECT_NEAR(h.scale(), 0.5f + 0.5f / kAppear, 0.01f);
    h.runner->Step(kAppear);
    EXPECT_FLOAT_EQ(h.alpha(), h.shownAlpha());
    EXPECT_FLOAT_EQ(h.scale(), 1.0f);
    // With the call's step this makes 82 in all. Appear and move use 63, so the vanish is about 19
    // steps into its 30, just past the 18 its blend needs.
    h.runner->Step(kMove + kAppear);  // the vanish reaches its ends after 0.3 s ...
    EXPECT_FLOAT_EQ(h.alpha(), 0.0f);
    EXPECT_FLOAT_EQ(h.scale(), 1.3f);
    EXPECT_FLOAT_EQ(h.at().x, 125.0f) << "... and holds them at the end of the move";
}

TEST(HintHand, BackAndForthStartsRightMovesLeftAndEndsWithAFadeWhenTold) {
    Hand h;
    // The argument is the height of the swipe. Here the hand is put at its starting end within the
    // call, where SwipeUp lets it appear wherever it was.
    h.hand().SwipeLeftRight(30.0f);
    EXPECT_EQ(h.at(), glm::vec2(125.0f, 30.0f));
    EXPECT_TRUE(h.hand().moveBetween);
    // About 20 of the move's 45 steps, so the hand is well between both ends when it is told to
    // stop.
    h.runner->Step(kAppear + 20);
    const glm::vec2 mid = h.at();
    EXPECT_LT(mid.x, 125.0f);
    EXPECT_GT(mid.x, -125.0f);
    EXPECT_FLOAT_EQ(mid.y, 30.0f);
    h.hand().EndMovment();
    h.runner->Step();
    EXPECT_EQ(h.at(), mid) << "the move stops at once";
    // The fade is itself a running sequence, so the hand counts as moving until the fade is over,
    // though its position no longer changes.
    EXPECT_TRUE(h.moving());
    h.runner->Step(kAppear);
    EXPECT_FALSE(h.moving()) << "after a 0.3 s fade";
    EXPECT_FLOAT_EQ(h.alpha(), 0.0f);
    EXPECT_EQ(h.at(), mid);
}

TEST(HintHand, APathRunsThroughItsPointsAndAShortOneIsRefused) {
    Hand h;
    h.hand().SwipeBetweenPoints({{0.0f, 0.0f}, {100.0f, 0.0f}, {100.0f, 100.0f}});
    const SequenceId path = h.hand().rotine;
    // Two legs of 45 steps each after the appear, and ten steps over to see the path start again.
    // Ten are too few for a 30-step vanish between rounds.
    const auto track = h.Track(kAppear + 2 * kMove + 10);
    EXPECT_EQ(track[kAppear - 1], glm::vec2(0.0f, 0.0f));
    int first = -1, second = -1, back = -1;
    for (int i = 0; i < static_cast<int>(track.size()); ++i) {
        if (first < 0 && track[i].x >= 99.99f) first = i;
        if (first >= 0 && second < 0 && track[i].y >= 99.99f) second = i;
        // On the second leg x stays at 100, so the first x under 50 marks the return. Being within
        // about 4.4 units of the first point then shows a jump there, not a glide.
        if (second >= 0 && back < 0 && track[i].x < 50.0f) back = i;
    }
    EXPECT_NEAR(first, kAppear + kMove - 1, 2);
    EXPECT_NEAR(track[first].y, 0.0f, 0.01f);
    EXPECT_NEAR(second - first, kMove, 1);
    EXPECT_NEAR(track[second].x, 100.0f, 0.01f);
    ASSERT_GE(back, 0);
    EXPECT_LT(glm::length(track[back]), 100.0f / kMove * 2.0f) << "and round again from the first point";

    h.hand().SwipeBetweenPoints({{5.0f, 5.0f}});
    EXPECT_EQ(h.hand().rotine, path);
    EXPECT_TRUE(h.moving()) << "one point is no path: the running motion goes on";
}

TEST(HintHand, FlashesFadeInAndOutAndLeaveTheHandShownButClear) {
    Hand h;
    h.hand().myrect->SetAnchoredPosition({40.0f, 40.0f});
    // One flash is 30 steps in, 30 out and 9 clear, 69 in all or 1.15 s. FlashHand also moves the
    // hand to the origin, while FlashHandInSamePos below leaves it in place.
    h.hand().FlashHand(2);
    EXPECT_EQ(h.at(), glm::vec2(0.0f, 0.0f));
    h.runner->Step(29);
    EXPECT_NEAR(h.alpha(), h.shownAlpha(), 0.01f) << "fully in after 0.5 s";
    h.runner->Step(30);
    EXPECT_FLOAT_EQ(h.alpha(), 0.0f) << "and out 0.5 s later, then clear for 0.15 s";
    EXPECT_TRUE(h.moving());
    // 59 frames have run, so this brings the total to 138, the length of two flashes. The step
    // taken by the call comes on top and covers a phase that runs one step long.
    h.runner->Step(2 * 69 - 59);
    EXPECT_FALSE(h.moving()) << "two flashes take 2.3 s";
    EXPECT_TRUE(h.shown());
    EXPECT_FLOAT_EQ(h.alpha(), 0.0f);

    h.hand().myrect->SetAnchoredPosition({40.0f, 40.0f});
    h.hand().FlashHandInSamePos(1);
    EXPECT_EQ(h.at(), glm::vec2(40.0f, 40.0f));
}

TEST(HintHand, NoFlashesShowTheHandStill) {
    Hand h;
    h.hand().ResetHand();
    // StopHand hides the hand, so finding it shown afterwards is the work of FlashHand, even with
    // a count of zero.
    h.hand().StopHand();
    h.hand().FlashHand(0);
    h.runner->Step(10);
    EXPECT_TRUE(h.shown());
    EXPECT_FALSE(h.moving());
    EXPECT_FLOAT_EQ(h.alpha(), h.shownAlpha());
    EXPECT_FLOAT_EQ(h.scale(), 1.0f);
}

TEST(HintHand, PlacementsLeaveARunningMotionButEveryMotionReplacesTheLast) {
    Hand h;
    // Five flashes would last 5.75 s, so when this sequence is found stopped right after the next
    // call, it was replaced and did not run out.
    h.hand().FlashHand(5);
    const SequenceId flash = h.hand().rotine;
    h.hand().SwipeRight();
    EXPECT_FALSE(h.hand().IsSequenceRunning(flash));
    EXPECT_TRUE(h.moving());

    h.runner->Step(kAppear + 10);
    // A placement only writes the position. The running swipe works its own position out again
    // each frame, so the change lasts until the next step.
    h.hand().ChangeHandPosUI({3.0f, 4.0f});
    EXPECT_EQ(h.hand().myrect->screenPosition(), glm::vec2(3.0f, 4.0f));
    EXPECT_TRUE(h.moving());
    h.runner->Step();
    EXPECT_FLOAT_EQ(h.at().y, 0.0f) << "the swipe takes the hand back on its next frame";

    // A button's rectangle: the hand goes to its middle and stays there, still.
    h.hand().StopHand();
    EXPECT_FALSE(h.shown());
    const glm::vec2 before = h.at();
    const float alpha = h.alpha();
    RectTransform& button = RectTransform::Of(h.level().buttons.back()->gameObject());
    h.hand().ChangeHandPos(button);
    EXPECT_TRUE(h.shown());
    EXPECT_EQ(h.hand().transform().position(), button.transform().position());
    EXPECT_NE(h.at(), before);
    h.runner->Step(30);
    EXPECT_FALSE(h.moving());
    EXPECT_FLOAT_EQ(h.alpha(), alpha) << "StopHand left the colour as it was";
}

TEST(HintHand, WorldSwipesGoFromScreenPointToScreenPointAndObjectsAreFollowed) {
    Hand h;
    const Camera& camera = *Camera::main();
    GameObject& a = h.runner->scene().CreateObject("a");
    GameObject& b = h.runner->scene().CreateObject("b");
    // Ten units along the camera's view puts both objects in front of it. They differ in x and y,
    // so the swipe has to be right on both axes.
    const glm::vec3 ahead = camera.transform().position() + camera.transform().forward() * 10.0f;
    a.transform().SetPosition(ahead + glm::vec3(-2.0f, 0.0f, 0.0f));
    b.transform().SetPosition(ahead + glm::vec3(2.0f, 1.0f, 0.0f));
    // Projects the object's position at the time of the call, so after a is moved the same helper
    // gives the new target.
    const auto screen = [&](const GameObject& g) { return glm::vec2(camera.WorldToScreenPoint(g.transform().position())); };

    h.hand().SwipeFromToTransform(a, b);
    EXPECT_EQ(h.hand().canvasGroup->alpha(), 1.0f);
    EXPECT_EQ(h.hand().myrect->screenPosition(), screen(a));
    h.runner->Step(kAppear + kMove - 1);
    const glm::vec2 end = h.hand().myrect->screenPosition();
    EXPECT_NEAR(end.x, screen(b).x, 0.01f);
    EXPECT_NEAR(end.y, screen(b).y, 0.01f);
    // Moved while the hand is vanishing. The next cycle can only match if it reads the object's
    // position again instead of keeping the one from the call.
    a.transform().SetPosition(ahead + glm::vec3(0.0f, -1.0f, 0.0f));
    int frames = 0;
    while (frames < kVanish + 3 && h.hand().myrect->screenPosition() != screen(a)) {
        h.runner->Step();
        ++frames;
    }
    EXPECT_EQ(h.hand().myrect->screenPosition(), screen(a)) << "the next cycle starts where a is now";
    EXPECT_NEAR(frames, kVanish, 2);

    h.hand().EndMovment();
    // A whole cycle and two steps, enough for the cycle under way to run out from any point and
    // for the next one to find moveBetween false.
    h.runner->Step(kAppear + kMove + kVanish + 2);
    EXPECT_FALSE(h.moving()) << "a cycle that begins with moveBetween false ends the motion";
}

TEST(HintHand, AWorldPointPlacesTheHandWhereTheCameraSeesIt) {
    Hand h;
    const Camera& camera = *Camera::main();
    const glm::vec3 point = camera.transform().position() + camera.transform().forward() * 8.0f + glm::vec3(1, 0, 0);
    const glm::vec2 seen(camera.WorldToScreenPoint(point));
    h.hand().SwipeUp();
    const SequenceId swipe = h.hand().rotine;
    h.hand().ChangeHandPos(point);
    EXPECT_EQ(h.hand().myrect->screenPosition(), seen);
    EXPECT_TRUE(h.hand().IsSequenceRunning(swipe)) << "a placement leaves the motion running";

    // With a flash count the call does more than place the hand: it starts a flash, and that
    // replaces the swipe.
    h.hand().ChangeHandPos(point, 1);
    EXPECT_FALSE(h.hand().IsSequenceRunning(swipe));
    EXPECT_EQ(h.hand().myrect->screenPosition(), seen);
    h.runner->Step(29);
    EXPECT_NEAR(h.alpha(), h.shownAlpha(), 0.01f) << "and flashes there";
    EXPECT_EQ(h.hand().myrect->screenPosition(), seen);
}

TEST(HintHand, ASecondHandLogsAndLeavesTheFirstInCharge) {
    Hand h;
    SwipeHintImage* first = &h.hand();
    // Capturing starts before the component is added, because the second hand logs during
    // AddComponent and no frame is run afterwards.
    LogCapture log;
    RectTransform& other = RectTransform::Create(h.runner->scene(), "otherHand", nullptr);
    other.gameObject().AddComponent<SwipeHintImage>();
    EXPECT_TRUE(log.Contains("hint error"));
    EXPECT_EQ(SwipeHintImage::instance.get(), first);
}

TEST(HintHand, MotionsHoldStillWhileTheClockIsStopped) {
    Hand h;
    h.hand().SwipeUp();
    h.runner->Step(kAppear + 10);
    Time::timeScale = 0.0f;
    const glm::vec2 at = h.at();
    // Sixty frames are longer than the whole move, so an unchanged position cannot be chance.
    h.runner->Step(60);
    EXPECT_EQ(h.at(), at);
    Time::timeScale = 1.0f;
    h.runner->Step();
    EXPECT_NE(h.at(), at);
}

// A pulsed group with a child, as a hint's picture under it.
struct Pulse : GameSceneFixture {
    Pulse() : GameSceneFixture(2) {
        RectTransform& root = RectTransform::Create(runner->scene(), "pulsed", nullptr);
        group = &root.gameObject().AddComponent<CanvasGroup>();
        child = &RectTransform::Create(runner->scene(), "picture", &root.transform());
        // The child starts at scale 2 and at the origin, values that differ from the ones it is
        // left with when the pulse ends.
        child->transform().SetLocalScale(glm::vec3(2.0f));
        pulse = &root.gameObject().AddComponent<HintAnimateCanvas>();
        pulse->canvasGroup = group;
    }
    CanvasGroup* group;
    RectTransform* child;
    HintAnimateCanvas* pulse;
};

TEST(HintPulse, PulsesFourTimesThenFadesAndPutsTheChildBack) {
    Pulse p;
    p.pulse->StartAnimation();
    EXPECT_FLOAT_EQ(p.group->alpha(), 1.0f);
    p.runner->Step(24);  // 0.4 s: the low point of the first pulse
    EXPECT_NEAR(p.group->alpha(), 0.6f, 0.02f);
    p.runner->Step(24);
    EXPECT_NEAR(p.group->alpha(), 1.0f, 0.02f);
    // 210 steps so far. Four pulses of 48 steps end at 192, so the fade is 18 steps in and the
    // child has not been moved yet.
    p.runner->Step(3 * 48 + 18);  // into the fade
    EXPECT_LT(p.group->alpha(), 0.8f);
    EXPECT_EQ(p.child->anchoredPosition(), glm::vec2(0.0f));
    p.runner->Step(30);  // about 3.8 s in all
    EXPECT_FLOAT_EQ(p.group->alpha(), 0.0f);
    EXPECT_EQ(p.child->anchoredPosition(), glm::vec2(25.0f, -50.0f));
    EXPECT_EQ(p.child->transform().localScale(), glm::vec3(1.0f));
}

TEST(HintPulse, StandsAtFullOpacityWhileTheClockIsStoppedAndStartsItselfWhenAsked) {
    Pulse p;
    Time::timeScale = 0.0f;
    p.runner->Step();  // started from a frame of the stopped clock
    p.pulse->StartAnimation();
    p.runner->Step(120);
    EXPECT_FLOAT_EQ(p.group->alpha(), 1.0f);
    Time::timeScale = 1.0f;
    // The low point comes 24 steps after the clock starts again, so the 120 stopped frames used up
    // none of the pulse.
    p.runner->Step(24);
    EXPECT_NEAR(p.group->alpha(), 0.6f, 0.02f);

    p.pulse->startAutamticly = true;
    p.group->SetAlpha(0.0f);
    // The component is already enabled, so it is switched off first to make the next line a real
    // change. Opacity was cleared to show that the restart sets it at once.
    p.pulse->SetEnabled(false);
    p.pulse->SetEnabled(true);
    EXPECT_FLOAT_EQ(p.group->alpha(), 1.0f) << "enabled, it pulses from the top";
}

}  // namespace
}  // namespace medley
