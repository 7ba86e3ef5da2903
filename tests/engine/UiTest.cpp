/*
 * Runs a headless UI scene and checks layout, drawing, pointer input and the controls, along with
 * the event list and sprites they use. A fixture builds one canvas, and its helpers hang
 * rectangles, images and buttons on it. Tests then change the window or queue pointer input, step
 * the runner, and read rectangles, the draw list or click counters. At the 720 x 1280 reference
 * size one canvas unit is one pixel, so points in taps and in layouts can be compared directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Screen.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace medley {
namespace {

constexpr float kEps = 1e-3f;

void ExpectRect(const UiRect& actual, const UiRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, kEps) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, kEps) << what;
    EXPECT_NEAR(actual.size.x, expected.size.x, kEps) << what;
    EXPECT_NEAR(actual.size.y, expected.size.y, kEps) << what;
}

// The defaults make a 100 x 100 rectangle centred in its parent, with its pivot at its own centre
// and no offset. Field order matters: the layout cases further down fill this struct by position,
// and designated initialisers must follow it too.
struct Layout {
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, sizeDelta{100.0f}, anchored{0.0f};
};
// Exactly covering the parent.
const Layout kStretch{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};

// A scene with one canvas at the reference size; objects are made after the runner, so they wake at once.
struct UiFixture : ::testing::Test {
    // Members are initialised in the order declared. The scene reference needs the runner, and
    // MakeCanvas uses the scene, so neither may move above what it uses.
    HeadlessRunner runner{[](Scene&) {}};
    Scene& scene = runner.scene();
    Canvas& canvas = MakeCanvas("Canvas", 0);
    UiSystem& ui = scene.System<UiSystem>();

    Canvas& MakeCanvas(const char* name, int sortOrder) {
        GameObject& g = scene.CreateObject(name);
        RectTransform::Of(g);
        Canvas& c = g.AddComponent<Canvas>();
        c.sortOrder = sortOrder;
        return c;
    }
    Transform& root() { return canvas.transform(); }

    // sizeDelta is added to the span between the anchors. With both anchors at one point it is the
    // size itself; with kStretch the span is the whole parent and the delta is zero, so the
    // rectangle matches its parent.
    RectTransform& Make(Transform& parent, const char* name, const Layout& l) {
        RectTransform& r = RectTransform::Create(scene, name, &parent);
        r.SetAnchors(l.anchorMin, l.anchorMax);
        r.SetPivot(l.pivot);
        r.SetSizeDelta(l.sizeDelta);
        r.SetAnchoredPosition(l.anchored);
        return r;
    }
    // Centred on a canvas point (canvas units from its bottom-left).
    Image& MakeImage(Transform& parent, const char* name, glm::vec2 centre, glm::vec2 size) {
        // With both anchors on the parent's bottom-left and the pivot in the middle, the anchored
        // position is the centre itself: {360, 640} with size {200, 200} covers x 260 to 460 and y
        // 540 to 740. Under a nested parent the point counts from that parent's corner, not the
        // canvas's.
        return Make(parent, name, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .sizeDelta = size, .anchored = centre})
            .gameObject()
            .AddComponent<Image>();
    }
    Button& MakeButton(Transform& parent, const char* name, glm::vec2 centre, int& clicks) {
        Image& image = MakeImage(parent, name, centre, {200, 200});
        Button& b = image.gameObject().AddComponent<Button>();
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    Image& MakeBlocker(Transform& parent, const char* name) {
        return Make(parent, name, kStretch)
            .gameObject()
            .AddComponent<Image>();
    }
    void Window(glm::vec2 size) {
        Screen::SetSize(size);
        runner.Step();
    }
};

// The reference size fits inside the screen whole; the canvas's rectangle then covers the screen,
// so the extra room is the canvas's on the longer side.
TEST_F(UiFixture, CanvasFitsTheReferenceSizeWholeAndCoversTheScreen) {
    struct Case {
        glm::vec2 window;
        float scale;
        glm::vec2 units;  // the canvas's size in its own units
    };
    // The scale is the smaller of width / 720 and height / 1280. For 1920 x 1080 these are 2.667
    // and 0.84375, so the height decides and the canvas becomes 1920 / 0.84375 = 2275.5556 units
    // wide. For 720 x 1600 they are 1 and 1.25, so the width decides and the height grows to 1600.
    const Case cases[] = {
        {{720, 1280}, 1.0f, {720, 1280}},
        {{1080, 1920}, 1.5f, {720, 1280}},
        {{360, 640}, 0.5f, {720, 1280}},
        {{1920, 1080}, 0.84375f, {2275.5556f, 1280}},  // landscape: wider
        {{720, 1600}, 1.0f, {720, 1600}},              // a taller phone: taller
        {{768, 1024}, 1024.0f / 1280.0f, {960, 1280}}, // a 3:4 tablet: wider
    };
    RectTransform& full = Make(root(), "full", kStretch);
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.window.x) + " x " + std::to_string(c.window.y);
        Window(c.window);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-6f) << what;
        ExpectRect(canvas.screenRect(), {{0, 0}, c.window}, what);
        ExpectRect(full.ScreenRect(), {{0, 0}, c.window}, what + " (stretched child)");
        EXPECT_NEAR(canvas.rectTransform()->size().x, c.units.x, 1e-2f) << what;
        EXPECT_NEAR(canvas.rectTransform()->size().y, c.units.y, 1e-2f) << what;
        EXPECT_NEAR(full.screenPosition().x, c.window.x / 2, kEps) << what;
        EXPECT_NEAR(full.screenPosition().y, c.window.y / 2, kEps) << what;
    }
}

// On a tall phone with a notch and a home indicator: what is anchored to an edge of the canvas sits
// on the screen's edge, what is centred stays centred at its size, and a safe area's children keep
// inside the insets.
TEST_F(UiFixture, EdgesAnchorToTheScreenAndSafeAreasKeepInsideTheInsets) {
    constexpr glm::vec2 kPhone{1080, 2340};
    constexpr glm::vec4 kInsets{0, 102, 0, 141};  // left, bottom, right, top in pixels
    RectTransform& safe = Make(root(), "safe", kStretch);
    canvas.safeAreas.push_back(&safe);
    const Layout topRight{.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .sizeDelta = {100, 50}};
    const Layout bottomStrip{.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {.5f, 0}, .sizeDelta = {0, 150}};
    RectTransform& corner = Make(root(), "corner", topRight);
    RectTransform& strip = Make(root(), "strip", bottomStrip);
    RectTransform& centred = Make(root(), "centred", {.sizeDelta = {400, 300}});
    RectTransform& safeCorner = Make(safe.transform(), "safe corner", topRight);
    RectTransform& safeStrip = Make(safe.transform(), "safe strip", bottomStrip);
    Screen::SetSafeInsets(kInsets);
    Window(kPhone);
    // The smaller of 1080 / 720 = 1.5 and 2340 / 1280 = 1.83. The 100 x 50 corner is thus 150 x 75
    // pixels, starting at (930, 2265).
    const float k = 1.5f;
    ExpectRect(corner.ScreenRect(), {kPhone - glm::vec2(100, 50) * k, glm::vec2(100, 50) * k}, "corner");
    ExpectRect(strip.ScreenRect(), {{0, 0}, {kPhone.x, 150 * k}}, "strip");
    ExpectRect(centred.ScreenRect(), {kPhone / 2.0f - glm::vec2(200, 150) * k, glm::vec2(400, 300) * k}, "centred");
    // Insets are in pixels and are not scaled: the area starts 102 above the bottom and is 2340 -
    // 102 - 141 = 2097 tall, at the full width of 1080.
    ExpectRect(safe.ScreenRect(), {{0, kInsets.y}, {kPhone.x, kPhone.y - kInsets.y - kInsets.w}}, "safe area");
    ExpectRect(safeCorner.ScreenRect(),
               {glm::vec2(kPhone.x, kPhone.y - kInsets.w) - glm::vec2(100, 50) * k, glm::vec2(100, 50) * k},
               "safe corner");
    ExpectRect(safeStrip.ScreenRect(), {{0, kInsets.y}, {kPhone.x, 150 * k}}, "safe strip");
    Screen::Reset();
    Window(Screen::kReferenceSize);
    ExpectRect(safe.ScreenRect(), {{0, 0}, Screen::kReferenceSize}, "no insets: the safe area is the canvas");
}

// Each case checks that the anchored position reads back as set, that moving the transform moves
// it by the same amount, and that the rectangle lands where expected at both window scales.
TEST_F(UiFixture, LayoutRoundTripsAndLandsOnScreenAtEveryWindowSize) {
    // The nested cases sit in a 200 x 100 panel whose bottom-left is at canvas point (100, 200).
    struct Case {
        const char* name;
        bool nested;
        Layout layout;
        UiRect inCanvas;  // canvas units from the canvas's bottom-left
    };
    // The expected corner is the anchor point plus the offset, less pivot times size. For "centre,
    // moved" that is 360 + 100 - 25 = 435 and 640 - 200 - 25 = 415. A stretched size is the
    // parent's plus sizeDelta, 720 - 20 = 700 by 1280 - 40 = 1240. "filling the panel inset"
    // starts at (100 + 10, 200 + 10) and measures 180 x 80.
    const Case cases[] = {
        {"bottom-left corner", false, {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}}, {{10, 20}, {100, 50}}},
        {"centre", false, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {0, 0}}, {{260, 590}, {200, 100}}},
        {"centre, moved", false, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {50, 50}, {100, -200}}, {{435, 415}, {50, 50}}},
        {"top-right, pivot in the corner", false, {{1, 1}, {1, 1}, {1, 1}, {50, 50}, {-5, -5}},
         {{665, 1225}, {50, 50}}},
        {"stretched with margins", false, {{0, 0}, {1, 1}, {.5f, .5f}, {-20, -40}, {0, 0}}, {{10, 20}, {700, 1240}}},
        {"bottom strip", false, {{0, 0}, {1, 0}, {.5f, 0}, {0, 150}, {0, 30}}, {{0, 30}, {720, 150}}},
        {"on the panel's top-right", true, {{1, 1}, {1, 1}, {.5f, .5f}, {20, 20}, {0, 0}}, {{290, 290}, {20, 20}}},
        {"filling the panel inset", true, {{0, 0}, {1, 1}, {0, 0}, {-20, -20}, {10, 10}}, {{110, 210}, {180, 80}}},
    };
    struct WindowCase {
        glm::vec2 size, canvasOrigin;
        float scale;
    };
    // Screens of the reference shape; other shapes give the canvas more room (the test above).
    const WindowCase windows[] = {{{1080, 1920}, {0, 0}, 1.5f}, {{360, 640}, {0, 0}, 0.5f}};

    RectTransform& panel =
        Make(root(), "panel", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .sizeDelta = {200, 100},
                               .anchored = {100, 200}});
    for (const Case& c : cases) {
        RectTransform& r = Make(c.nested ? panel.transform() : root(), c.name, c.layout);
        EXPECT_NEAR(r.anchoredPosition().x, c.layout.anchored.x, kEps) << c.name;
        EXPECT_NEAR(r.anchoredPosition().y, c.layout.anchored.y, kEps) << c.name;

        // A tween of the transform and a tween of the anchored position are one and the same.
        const glm::vec3 before = r.transform().localPosition();
        // Anchors and pivot stay put here, so a local move of (3, -4) must show up unchanged in
        // the anchored position, and setting that back must restore the local position.
        r.transform().SetLocalPosition(before + glm::vec3(3, -4, 0));
        EXPECT_NEAR(r.anchoredPosition().x, c.layout.anchored.x + 3, kEps) << c.name;
        EXPECT_NEAR(r.anchoredPosition().y, c.layout.anchored.y - 4, kEps) << c.name;
        r.SetAnchoredPosition(c.layout.anchored);
        EXPECT_NEAR(glm::distance(r.transform().localPosition(), before), 0.0f, kEps) << c.name;

        for (const WindowCase& w : windows) {
            Window(w.size);
            const UiRect expected{w.canvasOrigin + c.inCanvas.min * w.scale, c.inCanvas.size * w.scale};
            ExpectRect(r.ScreenRect(), expected, std::string(c.name) + " at " + std::to_string(w.size.x));
            EXPECT_NEAR(r.anchoredPosition().x, c.layout.anchored.x, kEps) << c.name << ": the window moves nothing";
        }
        Window(Screen::kReferenceSize);
    }
}

TEST_F(UiFixture, ChildrenStayOnTheirAnchorsWhenTheParentIsResized) {
    RectTransform& button = Make(root(), "button", {.sizeDelta = {200, 100}});
    RectTransform& badge = Make(button.transform(), "badge",
                                {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .sizeDelta = {20, 20}});
    RectTransform& frame =
        Make(button.transform(), "frame", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-10, -10}});

    // The button's anchors coincide, so its sizeDelta equals its size. Both children must follow
    // without being touched: the badge keeps to its corner, and the frame becomes 135 - 10 = 125
    // units with 5 left on each side.
    button.SetSize({135, 135});
    EXPECT_EQ(button.sizeDelta(), glm::vec2(135, 135));
    const UiRect b = button.ScreenRect();
    ExpectRect(badge.ScreenRect(), {b.max() - glm::vec2(20), {20, 20}}, "badge");
    ExpectRect(frame.ScreenRect(), {b.min + glm::vec2(5), {125, 125}}, "frame");

    // Re-anchoring keeps the anchored position, as when it was set.
    badge.SetAnchors({0, 0}, {0, 0});
    EXPECT_EQ(badge.anchoredPosition(), glm::vec2(0));
    ExpectRect(badge.ScreenRect(), {b.min - glm::vec2(20), {20, 20}}, "badge re-anchored");

    // The frame is stretched, so a width of 300 means a sizeDelta of 300 - 135 = 165, not 300. The
    // other axis must keep its 125.
    frame.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_NEAR(frame.size().x, 300, kEps);
    EXPECT_NEAR(frame.size().y, 125, kEps);
}

TEST_F(UiFixture, RotationAndScaleReachScreenRectsAndHitTests) {
    // A holder of no size at the canvas centre puts the needle's pivot at (360, 640), so turning
    // and scaling leave that point fixed. Unturned, the needle covers x 260 to 460 and y 590 to
    // 690.
    RectTransform& holder = Make(root(), "holder", {.sizeDelta = {0, 0}});
    RectTransform& r = Make(holder.transform(), "needle", {.sizeDelta = {200, 100}});
    EXPECT_TRUE(r.ContainsScreenPoint({260, 590}));
    EXPECT_FALSE(r.ContainsScreenPoint({460, 640})) << "the far edges belong to the neighbour";
    r.transform().SetLocalEulerAngles({0, 0, 90});
    ExpectRect(r.ScreenRect(), {{310, 540}, {100, 200}}, "turned a quarter");
    EXPECT_TRUE(r.ContainsScreenPoint({360, 730}));
    EXPECT_FALSE(r.ContainsScreenPoint({440, 640})) << "inside the unturned rect only";
    // The point is 90 pixels above the centre; undoing the quarter turn lays those 90 along the
    // needle's own x axis.
    const auto local = r.ScreenToLocalPoint({360, 730});
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 90, kEps);
    EXPECT_NEAR(local->y, 0, kEps);

    holder.transform().SetLocalScale({2, 2, 1});
    ExpectRect(r.ScreenRect(), {{260, 440}, {200, 400}}, "doubled by the parent");
    // What is drawn is where the rect is, scaled along its own axes before it turns.
    r.transform().SetLocalScale({1, 0.5f, 1});
    // Along its own axes the needle is now 200 x 50. The quarter turn makes it 50 x 200 and the
    // holder doubles that to 100 x 400. Squashing after the turn would have given 200 x 200
    // instead.
    ExpectRect(r.ScreenRect(), {{310, 440}, {100, 400}}, "squashed, then turned");
    r.gameObject().AddComponent<Image>();
    const auto drawn = ui.DrawList();
    ASSERT_EQ(drawn.size(), 1u);
    const auto corners = r.WorldCorners();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(glm::distance(drawn[0].corners[i], glm::vec2(corners[i])), 0.0f, kEps) << i;
    holder.transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(r.ScreenToLocalPoint({360, 640})) << "a rect scaled to nothing has no local point";
    EXPECT_FALSE(r.ContainsScreenPoint({360, 640}));
}

TEST_F(UiFixture, PointerGoesToTheTopmostButtonByCanvasOrderThenTreeOrder) {
    int a = 0, b = 0, other = 0;
    // A covers x 220 to 420 and B 320 to 520, so 370 lies in both and 250 in A alone.
    Button& buttonA = MakeButton(root(), "A", {320, 640}, a);
    MakeButton(root(), "B", {420, 640}, b);
    runner.Step();

    runner.Tap({370, 640});  // under both: the later sibling is on top
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    runner.Tap({250, 640});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(ui.Raycast({250, 640}), buttonA.target());

    // A child draws over its parent.
    int child = 0;
    // At (100, 100) from A's corner the child covers A exactly. The tap at x = 300 stays left of
    // B, so the choice is between parent and child alone.
    MakeButton(buttonA.transform(), "A child", {100, 100}, child);
    runner.Tap({300, 640});
    EXPECT_EQ(child, 1);
    EXPECT_EQ(a, 1);

    // A canvas made later but sorted lower stays behind, until it sorts higher.
    Canvas& back = MakeCanvas("other canvas", -1);
    MakeButton(back.transform(), "C", {370, 640}, other);
    runner.Tap({370, 640});
    EXPECT_EQ(other, 0);
    EXPECT_EQ(b, 2);
    back.sortOrder = 1;
    runner.Tap({370, 640});
    EXPECT_EQ(other, 1);
    EXPECT_EQ(b, 2);

    // The draw list runs back to front, the reverse of how the pointer picks: what is listed last
    // is on top.
    std::vector<std::string> order;
    for (const UiDrawItem& item : ui.DrawList()) order.push_back(item.image->gameObject().name);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "A child", "B", "C"}));
}

// Particles under a canvas are listed in tree order, faded with their groups, whether or not their
// object has a rectangle, and never take the pointer.
TEST_F(UiFixture, ParticleEffectsUnderACanvasAreListedInOrderAndLetPressesThrough) {
    int clicks = 0;
    Button& button = MakeButton(root(), "button", {360, 640}, clicks);
    GameObject& sparks = scene.CreateObject("sparks", &button.transform());
    auto& fx = sparks.AddComponent<ParticleEffect>();
    fx.loop = false;
    fx.rateOverTime = 0.0f;
    fx.bursts = {{0.0f, 3}};
    fx.startSpeed = {0.0f, 0.0f};
    fx.simulationSpace = ParticleEffect::Space::World;
    Image& over = MakeImage(root(), "over", {100, 100}, {50, 50});
    CanvasGroup& group = button.gameObject().AddComponent<CanvasGroup>();
    // The group sits on the button's object, so it fades both the button's image and the sparks
    // beneath it; "over" is a sibling outside its reach.
    group.SetAlpha(0.5f);
    runner.Step();
    ASSERT_EQ(fx.particles().size(), 3u);

    const auto items = ui.DrawList();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].image, button.GetComponent<Image>());
    EXPECT_EQ(items[1].particles, &fx);
    EXPECT_EQ(items[1].image, nullptr);
    EXPECT_FLOAT_EQ(items[1].color.w, 0.5f);
    EXPECT_FLOAT_EQ(items[1].scale, canvas.scaleFactor());
    EXPECT_EQ(items[2].image, &over);
    runner.Tap({360, 640});
    EXPECT_EQ(clicks, 1);

    fx.Clear();
    EXPECT_EQ(ui.DrawList().size(), 2u) << "an effect with no live particles draws nothing";
}

// The blocker is the later sibling, so it lies on top of the button. Fading it out, switching it
// off and clearing raycastTarget are tried in turn, and just the last two let a press through.
TEST_F(UiFixture, FullScreenBlockerSwallowsEveryPressBelowIt) {
    int clicks = 0;
    Button& button = MakeButton(root(), "button", {360, 640}, clicks);
    Image& blocker = MakeBlocker(root(), "blocker");
    runner.Step();

    runner.Tap({360, 640});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui.Raycast({360, 640}), &blocker);
    EXPECT_EQ(ui.Raycast({5, 5}), &blocker) << "full screen";
    EXPECT_EQ(ui.SelectableAt({360, 640}), nullptr);

    blocker.SetColor({1, 1, 1, 0});
    runner.Tap({360, 640});
    EXPECT_EQ(clicks, 0) << "an invisible blocker still blocks";

    blocker.gameObject().SetActive(false);
    runner.Tap({360, 640});
    EXPECT_EQ(clicks, 1);

    blocker.gameObject().SetActive(true);
    blocker.raycastTarget = false;
    runner.Tap({360, 640});
    EXPECT_EQ(clicks, 2) << "not a raycast target, so not a blocker";
    EXPECT_EQ(ui.SelectableAt({360, 640}), &button);
}

// A locked control still counts as the topmost thing hit, so the press stops there instead of
// falling through. That is why "behind" stays at zero to the end, while the front button is locked
// first by its own flag and then by a group above it.
TEST_F(UiFixture, NonInteractableButtonsTakeNoClickAndShieldWhatIsBehind) {
    int behind = 0, front = 0;
    MakeButton(root(), "behind", {360, 640}, behind);
    GameObject& panel = Make(root(), "panel", kStretch).gameObject();
    Button& button = MakeButton(panel.transform(), "front", {360, 640}, front);
    button.interactable = false;
    runner.Step();

    runner.Tap({360, 640});
    EXPECT_EQ(front, 0);
    EXPECT_EQ(behind, 0);

    button.interactable = true;
    runner.Tap({360, 640});
    EXPECT_EQ(front, 1);

    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    group.interactable = false;
    runner.Tap({360, 640});
    EXPECT_EQ(front, 1) << "a group above can lock it";
    {
        LogCapture log;
        EXPECT_FALSE(ui.Click(button));
        EXPECT_TRUE(log.Contains("not interactable"));
    }
    group.SetEnabled(false);
    EXPECT_TRUE(ui.Click(button)) << "a disabled group locks nothing";
    EXPECT_EQ(front, 2);
    EXPECT_EQ(behind, 0);
}

TEST_F(UiFixture, ClickNeedsDownAndUpOnTheSameButton) {
    int a = 0, b = 0;
    Button& buttonA = MakeButton(root(), "A", {200, 640}, a);
    MakeButton(root(), "B", {500, 640}, b);
    runner.Step();

    runner.PointerDown({200, 640});
    runner.Step();
    EXPECT_EQ(ui.pressed(), &buttonA);
    runner.PointerUp({500, 640});
    runner.Step();
    EXPECT_EQ(a + b, 0);
    EXPECT_EQ(ui.pressed(), nullptr);

    // Sliding off and back again still clicks, once, on release.
    runner.PointerDown({200, 640});
    runner.Step();
    runner.PointerMove({500, 640});
    runner.Step();
    // (210, 650) is not where the press began but is still inside A. The release has to match the
    // button, not the point.
    runner.PointerMove({210, 650});
    runner.Step();
    EXPECT_EQ(a, 0) << "nothing before release";
    runner.PointerUp({210, 650});
    runner.Step();
    EXPECT_EQ(a, 1);

    // Down and up within one frame is a tap.
    runner.PointerDown({200, 640});
    runner.PointerUp({200, 640});
    runner.Step();
    EXPECT_EQ(a, 2);

    // The pressed button going away in between is no click, and no crash.
    runner.PointerDown({200, 640});
    runner.Step();
    // Destroyed while it is the pressed button. The step before the release lets the removal take
    // effect, so the release arrives when there is no A left to click.
    scene.Destroy(buttonA.gameObject());
    runner.Step();
    runner.PointerUp({200, 640});
    runner.Step();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
}

TEST_F(UiFixture, EveryTapWithinOneFrameClicksInTheOrderGiven) {
    std::string order;
    int a = 0, b = 0;
    MakeButton(root(), "A", {200, 640}, a).onClick.AddListener([&] { order += 'A'; });
    MakeButton(root(), "B", {500, 640}, b).onClick.AddListener([&] { order += 'B'; });
    runner.Step();

    // Six pointer events go in before a single step. Keeping just the latest pointer state would
    // lose taps; each down has to be paired with its own up, which gives A, B, A.
    for (const glm::vec2 at : {glm::vec2(200, 640), glm::vec2(500, 640), glm::vec2(200, 640)}) {
        runner.PointerDown(at);
        runner.PointerUp(at);
    }
    runner.Step();
    EXPECT_EQ(order, "ABA");

    // Held at the end of the frame: the last press waits for its release.
    runner.PointerDown({500, 640});
    runner.PointerUp({500, 640});
    // B's pair is complete and clicks in this step; A's down has no up yet, so its letter comes
    // one step later.
    runner.PointerDown({200, 640});
    runner.Step();
    EXPECT_EQ(order, "ABAB");
    runner.PointerUp({200, 640});
    runner.Step();
    EXPECT_EQ(order, "ABABA");
}

TEST_F(UiFixture, ButtonOnAnInactiveObjectGetsNoClick) {
    int clicks = 0;
    GameObject& panel = Make(root(), "panel", {.sizeDelta = {720, 1280}}).gameObject();
    Button& button = MakeButton(panel.transform(), "button", {360, 640}, clicks);
    runner.Step();

    // The button's own object is switched off first, then its parent. Each round switches its
    // object back on at the end, so the second tests the panel alone.
    for (GameObject* off : {&button.gameObject(), &panel}) {
        off->SetActive(false);
        runner.Tap({360, 640});
        EXPECT_EQ(clicks, 0) << off->name;
        LogCapture log;
        EXPECT_FALSE(ui.Click(button)) << off->name;
        EXPECT_TRUE(log.Contains("not active")) << off->name;
        off->SetActive(true);
    }
    button.SetEnabled(false);
    {
        LogCapture log;
        EXPECT_FALSE(ui.Click(button));
    }
    button.SetEnabled(true);
    runner.Tap({360, 640});
    EXPECT_EQ(clicks, 1);
}

// The veil is drawn at its own alpha times that of both groups above it: 0.8 x 0.5 x 0.5 = 0.2. It
// also lies over the button, so the groups' blocksRaycasts decides whether taps arrive there.
TEST_F(UiFixture, GroupAlphaMultipliesAndAGroupThatDoesNotBlockLetsPressesThrough) {
    int clicks = 0;
    MakeButton(root(), "button", {360, 640}, clicks);
    RectTransform& outer = Make(root(), "outer", kStretch);
    RectTransform& inner = Make(outer.transform(), "inner", kStretch);
    Image& veil = MakeBlocker(inner.transform(), "veil");
    veil.SetColor({1, 1, 1, 0.8f});
    CanvasGroup& outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
    CanvasGroup& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
    outerGroup.SetAlpha(0.5f);
    innerGroup.SetAlpha(0.5f);
    runner.Step();

    auto veilAlpha = [&]() -> float {
        for (const UiDrawItem& item : ui.DrawList())
            if (item.image == &veil) return item.color.w;
        return -1.0f;  // not drawn
    };
    EXPECT_NEAR(veilAlpha(), 0.2f, 1e-6f);
    EXPECT_EQ(veil.color().w, 0.8f) << "the graphic's own colour is untouched";

    innerGroup.SetAlpha(1.5f);
    EXPECT_EQ(innerGroup.alpha(), 1.0f);
    innerGroup.SetAlpha(-1.0f);
    EXPECT_EQ(innerGroup.alpha(), 0.0f);
    EXPECT_EQ(veilAlpha(), -1.0f) << "fully faded graphics are left out";
    runner.Tap({360, 640});
    EXPECT_EQ(clicks, 0) << "faded out, it still catches the pointer";

    innerGroup.blocksRaycasts = false;
    runner.Tap({360, 640});
    EXPECT_EQ(clicks, 1);
    // The inner group blocks again but the outer one does not: one group that lets presses through
    // is enough, even with a blocking one nested inside it.
    innerGroup.blocksRaycasts = true;
    outerGroup.blocksRaycasts = false;
    runner.Tap({360, 640});
    EXPECT_EQ(clicks, 2) << "a group reaches its whole subtree";
}

// Builds a slider with a body, two stretched areas, and a fill and a handle inside them. The body
// spans x 160 to 560 and y 620 to 660 on screen, so the expected positions below are 160 plus a
// share of 400. heard records each announced value in order.
struct SliderFixture : UiFixture {
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> heard;

    void SetUp() override {
        // 400 wide, centred; the fill area and the handle area span it.
        RectTransform& body = Make(root(), "slider", {.sizeDelta = {400, 40}});
        body.gameObject().AddComponent<Image>();
        RectTransform& fillArea = Make(body.transform(), "fill area", kStretch);
        fill = &Make(fillArea.transform(), "fill", kStretch);
        RectTransform& handleArea = Make(body.transform(), "handle area", kStretch);
        handle = &Make(handleArea.transform(), "handle", {.sizeDelta = {30, 0}});
        handle->gameObject().AddComponent<Image>();
        slider = &body.gameObject().AddComponent<Slider>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
        runner.Step();
    }
};

// SetValue clamps, rounds when whole numbers are on, and notifies only if the result differs from
// the current value. At 10, a request for 10.5 is clamped back to 10 and stays silent; 3.4 becomes
// 3, and the 3.2 after it is 3 again.
TEST_F(SliderFixture, ValueClampsRoundsAndNotifiesOnlyOnChange) {
    slider->SetMaxValue(10);
    slider->SetValue(12);
    EXPECT_EQ(slider->value(), 10);
    slider->SetValue(10);
    slider->SetValue(10.5f);
    EXPECT_EQ(heard, std::vector<float>{10}) << "unchanged values are not news";

    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_EQ(slider->value(), 3);
    slider->SetValue(3.2f);
    // The silent 7 is missing from heard but is still the value to compare with, so -5, clamped to
    // 0, counts as a change.
    slider->SetValueWithoutNotify(7);
    EXPECT_EQ(slider->value(), 7);
    slider->SetValue(-5);
    EXPECT_EQ(heard, (std::vector<float>{10, 3, 0}));

    slider->SetValue(7);
    // 7 no longer fits the range 0 to 5, so it becomes 5 and listeners are told, although SetValue
    // was not called.
    slider->SetMaxValue(5);
    EXPECT_EQ(slider->value(), 5) << "narrowing the range moves the value in";
    EXPECT_EQ(heard.back(), 5);

    // The fill and the handle show the value.
    slider->SetValue(2);
    // 2 of 5 is 0.4, and 0.4 x 400 = 160 units of fill. The handle sits at the fill's end, 160 +
    // 160 = 320.
    EXPECT_NEAR(fill->anchorMax().x, 0.4f, 1e-6f);
    EXPECT_NEAR(fill->ScreenRect().size.x, 160, kEps);
    EXPECT_NEAR(handle->screenPosition().x, 160 + 160, kEps);
    slider->SetDirection(Slider::Direction::RightToLeft);
    // Turned round, the fill runs from 1 - 0.4 = 0.6 to the right end, so its left edge is at 160
    // + 0.6 x 400 = 400.
    EXPECT_NEAR(fill->anchorMin().x, 0.6f, 1e-6f);
    EXPECT_NEAR(fill->ScreenRect().min.x, 160 + 240, kEps);
}

TEST_F(SliderFixture, DraggingSetsTheValueUntilRelease) {
    // (260 - 160) / 400 = 0.25 of the range 0 to 1. The press itself sets the value; no movement
    // is needed.
    runner.PointerDown({160 + 100, 640});  // a quarter across
    runner.Step();
    EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
    // y = 700 is above the body, which ends at 660: once held, the slider follows x even when the
    // pointer leaves it.
    runner.PointerMove({160 + 300, 700});
    runner.Step();
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
    runner.PointerMove({0, 640});
    runner.Step();
    EXPECT_EQ(slider->value(), 0.0f) << "clamped at the end";
    runner.PointerUp({0, 640});
    runner.Step();
    runner.PointerMove({560, 640});
    runner.Step();
    EXPECT_EQ(slider->value(), 0.0f) << "released";
    EXPECT_EQ(heard.size(), 3u);

    slider->interactable = false;
    // The tap is at the middle and would give 0.5 if the slider still took input.
    runner.Tap({360, 640});
    EXPECT_EQ(slider->value(), 0.0f);
}

TEST_F(UiFixture, DrawListCutsFillsAndTintsControls) {
    Window({1080, 1920});
    Image& bar = MakeImage(root(), "bar", {360, 640}, {400, 20});
    bar.type = Image::Type::Filled;
    bar.SetFillAmount(0.25f);
    Text& label = Make(root(), "label", {.sizeDelta = {200, 50}}).gameObject().AddComponent<Text>();
    label.SetText("Level 1");
    label.outline = true;
    int clicks = 0;
    Button& button = MakeButton(root(), "full", {100, 100}, clicks);
    button.interactable = false;
    runner.Step();

    std::vector<UiDrawItem> items;
    // The returned pointer leads into items, which the next call replaces, so an entry must be
    // read before another is asked for. That is why fill is fetched again after fillOrigin
    // changes, and the disabled colour below is copied out.
    auto item = [&](const Graphic& g) -> const UiDrawItem* {
        items = ui.DrawList();
        for (const UiDrawItem& i : items)
            if (i.image == &g || i.text == &g) return &i;
        return nullptr;
    };
    const UiDrawItem* fill = item(bar);
    ASSERT_TRUE(fill);
    // The bar spans canvas x 160..560, so screen 240..840 at 1.5 pixels a unit.
    EXPECT_NEAR(fill->corners[0].x, 240, kEps);
    EXPECT_NEAR(fill->quad[0].x, 240, kEps);
    // The bar is 600 pixels long and a quarter of that is 150, so the cut quad ends at 240 + 150 =
    // 390. The texture is cut at 0.25 as well, which crops the picture rather than squeezing it.
    EXPECT_NEAR(fill->quad[2].x, 390, kEps);
    EXPECT_NEAR(fill->uvMax.x, 0.25f, 1e-6f);
    bar.fillOrigin = 1;
    fill = item(bar);
    // Filled from the other end, the quarter starts at 840 - 150 = 690 and shows the last quarter
    // of the texture.
    EXPECT_NEAR(fill->quad[0].x, 690, kEps);
    EXPECT_NEAR(fill->uvMin.x, 0.75f, 1e-6f);
    bar.SetFillAmount(2);
    EXPECT_EQ(bar.fillAmount(), 1);
    bar.SetFillAmount(-1);
    EXPECT_EQ(bar.fillAmount(), 0);
    EXPECT_EQ(item(bar), nullptr) << "an empty fill draws nothing";

    const UiDrawItem* text = item(label);
    ASSERT_TRUE(text);
    EXPECT_NEAR(text->scale, 1.5f, 1e-6f);
    EXPECT_EQ(text->outlineColor.w, 0.5f);

    // The disabled tint exists in the draw entry only. The image's own colour stays white, so
    // nothing has to be restored when interactable is set again.
    const glm::vec4 disabled = item(*button.target())->color;
    EXPECT_NEAR(disabled.w, button.colors.disabled.w, 1e-6f);
    EXPECT_EQ(button.target()->color(), glm::vec4(1));
    button.interactable = true;
    EXPECT_EQ(item(*button.target())->color, glm::vec4(1));
    CanvasGroup& lock = button.gameObject().AddComponent<CanvasGroup>();
    lock.interactable = false;
    EXPECT_EQ(item(*button.target())->color, button.colors.disabled) << "locked by its group, it looks it";
}

TEST_F(UiFixture, UiPlacedOverAWorldPointThroughTheCameraIsUnderThatPoint) {
    Window({1920, 1080});  // landscape: screen pixels are still world units
    // The camera stands at z = -10 and the point at z = 4, in front of it. The positive z asserted
    // below confirms that before the screen position is used.
    Camera& camera = scene.CreateObject("camera").AddComponent<Camera>();
    camera.transform().SetPosition({0, 2, -10});
    Image& marker = MakeImage(root(), "marker", {0, 0}, {40, 40});
    const glm::vec3 onScreen = camera.WorldToScreenPoint({1.5f, 0.5f, 4.0f});
    ASSERT_GT(onScreen.z, 0.0f);
    // The position is given in pixels while the marker's size stays in canvas units, so its 40
    // units measure 40 x 0.84375 = 33.75 pixels on screen.
    marker.rectTransform()->SetScreenPosition(glm::vec2(onScreen));
    EXPECT_EQ(ui.Raycast(glm::vec2(onScreen)), &marker);
    EXPECT_NEAR(marker.rectTransform()->ScreenRect().center().x, onScreen.x, kEps);
    EXPECT_NEAR(marker.rectTransform()->ScreenRect().size.x, 40 * 0.84375f, kEps);
}

// Listeners are called from what was there when the call began, however they change the list.
TEST(UiEventTest, ListenersAddedOrRemovedDuringACallCountFromTheNextCall) {
    UiEvent<> event;
    std::vector<std::string> heard;
    int second = -1;
    // AddListener returns an id only after the lambda has been built, so both ids are captured by
    // reference and filled in before Invoke.
    int self = -1;
    // Mid-call, this listener removes itself and "second" and adds a third. The first Invoke still
    // runs "second" and not the new one; the next Invoke runs the new one alone.
    self = event.AddListener([&] {
        heard.push_back("first");
        event.RemoveListener(self);
        event.RemoveListener(second);
        event.AddListener([&] { heard.push_back("added"); });
    });
    second = event.AddListener([&] { heard.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    event.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "added"}));
}

// The paint function counts its runs, which shows whether pixels were made or reused: none at
// construction or when the size is asked, one at the first read, and one more when a released
// sprite is read again.
TEST(SpriteTest, PaintedPixelsAreMadeOnFirstReadOnceAgainOnlyAfterReleaseAndCheckedLikeGivenOnes) {
    int painted = 0;
    const Sprite lazy("dot", {1, 1}, Sprite::Paint([&] {
                          ++painted;
                          return std::vector<std::uint8_t>{1, 2, 3, 4};
                      }));
    EXPECT_EQ(painted, 0);
    EXPECT_EQ(lazy.size(), glm::ivec2(1));
    EXPECT_EQ(lazy.PixelAt(0, 0), glm::u8vec4(1, 2, 3, 4));
    EXPECT_TRUE(lazy.hasPixels());
    EXPECT_EQ(painted, 1);

    // Let go once a texture holds them, they are painted again when read again, and only then.
    lazy.Release();
    EXPECT_TRUE(lazy.released());
    EXPECT_TRUE(lazy.hasPixels());
    lazy.PaintAhead();
    EXPECT_EQ(painted, 1) << "working ahead does not paint again what was taken";
    EXPECT_EQ(lazy.PixelAt(0, 0), glm::u8vec4(1, 2, 3, 4));
    EXPECT_EQ(painted, 2);
    EXPECT_FALSE(lazy.released());
    // Given pixels cannot be painted again, so they stay.
    const Sprite given("given", {1, 1}, std::vector<std::uint8_t>{5, 6, 7, 8});
    given.Release();
    EXPECT_FALSE(given.released());
    EXPECT_EQ(given.PixelAt(0, 0), glm::u8vec4(5, 6, 7, 8));

    LogCapture log;
    // 2 x 2 pixels at 4 bytes each need 16, so the 3 painted bytes are refused: the sprite has no
    // pixels and the log says why.
    const Sprite bad("smudge", {2, 2}, Sprite::Paint([] { return std::vector<std::uint8_t>(3, 0); }));
    EXPECT_FALSE(bad.hasPixels());
    EXPECT_TRUE(log.Contains("Sprite smudge: 3 pixel bytes"));
}

TEST_F(UiFixture, BadValuesAreLoggedAndIgnored) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    RectTransform& r = Make(root(), "rect", {.anchored = {10, 20}});
    LogCapture log;
    // A pair is taken or refused as a whole: {nan, 0} has a good second number, yet y stays 20,
    // and {0, infinity} leaves both sizes at 100.
    r.SetAnchoredPosition({nan, 0});
    r.SetSizeDelta({0, std::numeric_limits<float>::infinity()});
    EXPECT_EQ(r.anchoredPosition(), glm::vec2(10, 20));
    EXPECT_EQ(r.sizeDelta(), glm::vec2(100));
    EXPECT_TRUE(log.Contains("anchoredPosition is not a finite number"));
    EXPECT_TRUE(log.Contains("sizeDelta is not a finite number"));

    Image& image = r.gameObject().AddComponent<Image>();
    image.SetFillAmount(0.5f);
    image.SetFillAmount(nan);
    EXPECT_EQ(image.fillAmount(), 0.5f);

    // Two bad inputs in one sprite: 15 bytes where 2 x 2 x 4 = 16 are needed, and a border of 3 on
    // a picture 2 wide. Each gets its own log line, and neither pixels nor slicing are kept.
    const Sprite wrong("knob", {2, 2}, std::vector<std::uint8_t>(15, 255), {3, 0, 0, 0});
    EXPECT_FALSE(wrong.hasPixels());
    EXPECT_FALSE(wrong.isSliced());
    EXPECT_TRUE(log.Contains("Sprite knob: 15 pixel bytes"));
    EXPECT_TRUE(log.Contains("does not fit"));

    UiEvent<> event;
    EXPECT_EQ(event.AddListener(nullptr), -1);
    EXPECT_EQ(event.listenerCount(), 0);

    log.Clear();
    Screen::SetSize({0, 0});
    runner.Step(3);
    EXPECT_EQ(log.Entries().size(), 1u) << "said once";
    EXPECT_TRUE(log.Contains("screen size"));
    EXPECT_EQ(canvas.scaleFactor(), 1.0f) << "the last layout holds";
    // Still the centre anchor plus the offset, 360 + 10 = 370: the refused zero size has moved
    // nothing.
    EXPECT_NEAR(r.screenPosition().x, 370, kEps);
}

}  // namespace
}  // namespace medley
