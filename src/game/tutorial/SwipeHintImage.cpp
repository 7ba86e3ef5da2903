/*
 * Animates a hint picture with one coroutine per motion: the motion calls build a Sequence and
 * give it to Run, which puts it in place of the one held in rotine. A motion is a chain of phases,
 * each working out tint, scale or position from its elapsed time, one step a frame. Motions move
 * myrect but tint and scale targetImgRect. Those that test moveBetween need it set before Run;
 * clearing it lets them finish with a fade, while StopHand cuts a motion off at once.
 */
#include "game/tutorial/SwipeHintImage.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace medley {

namespace {
float Factor(float elapsed, float seconds) { return std::clamp(elapsed / seconds, 0.0f, 1.0f); }
// Each phase of a motion adds the frame's game-time step first and shows the new elapsed time,
// testing its limit (strictly) before each step: at time scale 0 it stands where it is.
float Tick(float& elapsed) { return elapsed += Time::deltaTime(); }
}  // namespace

void SwipeHintImage::Awake() {
    // The first hand to wake keeps the instance; a later one logs and still sets itself up.
    if (!instance) instance = this;
    else Log::Debug("hint error");
    canvasGroup = gameObject().GetComponent<CanvasGroup>();
    myrect = &RectTransform::Of(gameObject());
}

void SwipeHintImage::Start() {
    if (!mainCamera) mainCamera = Camera::main();
}

glm::vec2 SwipeHintImage::ToScreen(glm::vec3 world) const {
    // Looks up the main camera again in case mainCamera is empty; with no camera at all, the world
    // x and y are used as screen coordinates.
    const Camera* camera = mainCamera ? mainCamera.get() : Camera::main();
    return camera ? glm::vec2(camera->WorldToScreenPoint(world)) : glm::vec2(world);
}

void SwipeHintImage::ShowHand() { targetImgRect->gameObject().SetActive(true); }

void SwipeHintImage::Tint(glm::vec4 colour) { targetImgRect->SetColor(colour); }

void SwipeHintImage::Scale(float scale) { targetImgRect->transform().SetLocalScale(glm::vec3(scale)); }

// The picture may sit on this very object, so it is switched on before the new sequence starts on
// it.
void SwipeHintImage::Run(Sequence motion) {
    StopSequence(rotine);
    ShowHand();
    rotine = StartSequence(std::move(motion));
}

void SwipeHintImage::Anchor(glm::vec2 from, glm::vec2 to, float k) { myrect->SetAnchoredPosition(glm::mix(from, to, k)); }

// Halfway, at 0.15 s, the default colours give alpha 0.375 and the scale is 0.75.
void SwipeHintImage::Appear(float elapsed) {
    const float k = Factor(elapsed, kAppearSeconds);
    Tint(glm::mix(clearcolor, whiteColor, k));
    Scale(glm::mix(0.5f, 1.0f, k));
}

// Reaches its ends after the appear time and holds them for the rest of the vanish.
void SwipeHintImage::Vanish(float elapsed) {
    const float k = Factor(elapsed, kAppearSeconds);
    Tint(glm::mix(whiteColor, clearcolor, k));
    Scale(glm::mix(1.0f, 1.3f, k));
}

void SwipeHintImage::FadeOut(float elapsed) { Tint(glm::mix(whiteColor, clearcolor, Factor(elapsed, kFadeOutSeconds))); }

// Does not test moveBetween, so EndMovment has no effect on it: it runs until StopHand or another
// Run.
Sequence SwipeHintImage::SwipeLoop(glm::vec2 start, glm::vec2 end) {
    for (;;) {
        for (float t = 0.0f; t < kAppearSeconds; co_await NextFrame()) Appear(Tick(t));
        for (float t = 0.0f; t < kMoveSeconds; co_await NextFrame()) Anchor(start, end, Factor(Tick(t), kMoveSeconds));
        for (float t = 0.0f; t < kVanishSeconds; co_await NextFrame()) Vanish(Tick(t));
        // Moved back while the hand is transparent, so the jump is unseen and the next cycle
        // appears at the start.
        myrect->SetAnchoredPosition(start);
    }
}

// Clearing moveBetween cuts the current leg short and the hand fades out where it stands. It ends
// transparent but still active.
Sequence SwipeHintImage::BackAndForth(glm::vec2 start, glm::vec2 end) {
    myrect->SetAnchoredPosition(start);
    for (float t = 0.0f; t < kAppearSeconds; co_await NextFrame()) Appear(Tick(t));
    while (moveBetween) {
        for (float t = 0.0f; t < kBackAndForthSeconds && moveBetween; co_await NextFrame())
            Anchor(start, end, Factor(Tick(t), kBackAndForthSeconds));
        for (float t = 0.0f; t < kBackAndForthSeconds && moveBetween; co_await NextFrame())
            Anchor(end, start, Factor(Tick(t), kBackAndForthSeconds));
    }
    for (float t = 0.0f; t < kFadeOutSeconds; co_await NextFrame()) FadeOut(Tick(t));
}

// Needs at least two points: with one, the while loop would spin without ever yielding a frame.
// Every leg takes kMoveSeconds whatever its length, so three points make a 1.5 s round, after
// which the hand jumps from the last point back to the first.
Sequence SwipeHintImage::Path(std::vector<glm::vec2> points) {
    myrect->SetAnchoredPosition(points.front());
    for (float t = 0.0f; t < kAppearSeconds; co_await NextFrame()) Appear(Tick(t));
    while (moveBetween) {
        for (size_t i = 0; i + 1 < points.size() && moveBetween; ++i)
            for (float t = 0.0f; t < kMoveSeconds && moveBetween; co_await NextFrame())
                Anchor(points[i], points[i + 1], Factor(Tick(t), kMoveSeconds));
    }
    for (float t = 0.0f; t < kFadeOutSeconds; co_await NextFrame()) FadeOut(Tick(t));
}

Sequence SwipeHintImage::ScreenSwipe(Ends ends) {
    for (;;) {
        // Both ends stay fixed for the whole cycle; a change in what they come from shows only in
        // the next one.
        const auto cycle = ends();
        if (!cycle) co_return;
        const auto [start, end] = *cycle;
        myrect->SetScreenPosition(start);
        // Once moveBetween is cleared, the appear and move phases are cut short but the vanish
        // runs in full; the motion then ends here, with the hand transparent at the start point.
        if (!moveBetween) co_return;
        for (float t = 0.0f; t < kAppearSeconds && moveBetween; co_await NextFrame()) Appear(Tick(t));
        for (float t = 0.0f; t < kMoveSeconds && moveBetween; co_await NextFrame())
            myrect->SetScreenPosition(glm::mix(start, end, Factor(Tick(t), kMoveSeconds)));
        for (float t = 0.0f; t < kVanishSeconds; co_await NextFrame()) Vanish(Tick(t));
    }
}

// One flash lasts about 1.15 s, so the default 20 take about 23 s; a count of zero or less shows
// none.
Sequence SwipeHintImage::Flash(int count) {
    for (int i = 0; i < count; ++i) {
        // Both blends take half a second: the hand is transparent for the last 0.15 s of a flash.
        for (float t = 0.0f; t < kFlashInSeconds; co_await NextFrame())
            Tint(glm::mix(clearcolor, whiteColor, Factor(Tick(t), 0.5f)));
        for (float t = 0.0f; t < kFlashOutSeconds; co_await NextFrame())
            Tint(glm::mix(whiteColor, clearcolor, Factor(Tick(t), 0.5f)));
    }
}

// The range's x is where this swipe starts and its y where it ends, -200 to 200 by default;
// SwipeDown swaps them.
void SwipeHintImage::SwipeUp() { Run(SwipeLoop({0.0f, moveYRange.x}, {0.0f, moveYRange.y})); }
void SwipeHintImage::SwipeDown() { Run(SwipeLoop({0.0f, moveYRange.y}, {0.0f, moveYRange.x})); }
void SwipeHintImage::SwipeRight() { Run(SwipeLoop({moveXRange.x, 0.0f}, {moveXRange.y, 0.0f})); }
void SwipeHintImage::SwipeLeft() { Run(SwipeLoop({moveXRange.y, 0.0f}, {moveXRange.x, 0.0f})); }

void SwipeHintImage::SwipeLeftRight(float yPos) {
    moveBetween = true;
    // Starts from moveXRange.y, so by default the first leg runs from x 125 to -125.
    Run(BackAndForth({moveXRange.y, yPos}, {moveXRange.x, yPos}));
}

void SwipeHintImage::SwipeBetweenPoints(std::vector<glm::vec2> points) {
    if (points.size() < 2) return;
    moveBetween = true;
    Run(Path(std::move(points)));
}

void SwipeHintImage::SwipeFromTo(glm::vec3 world1, glm::vec3 world2) {
    moveBetween = true;
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
    // Projected once, here: if the camera moves later, the hand keeps to the same two screen
    // points.
    const auto ends = std::make_pair(ToScreen(world1), ToScreen(world2));
    Run(ScreenSwipe([ends] { return std::optional(ends); }));
}

// An object destroyed meanwhile ends the motion at the next cycle.
void SwipeHintImage::SwipeFromToTransform(GameObject& object1, GameObject& object2) {
    moveBetween = true;
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
    // Unlike SwipeFromTo, positions are read and projected anew each cycle, so the hand follows
    // moving objects and a moving camera.
    Run(ScreenSwipe([this, from = Ref<GameObject>(object1), to = Ref<GameObject>(object2)]()
                        -> std::optional<std::pair<glm::vec2, glm::vec2>> {
        if (!from || !to) return std::nullopt;
        return std::make_pair(ToScreen(from->transform().position()), ToScreen(to->transform().position()));
    }));
}

// Flash changes only the tint, so the hand stays at the anchored origin set here.
void SwipeHintImage::FlashHand(int countValue) {
    StopSequence(rotine);
    myrect->SetAnchoredPosition({0.0f, 0.0f});
    FlashHandInSamePos(countValue);
}

void SwipeHintImage::FlashHandInSamePos(int countValue) { Run(Flash(countValue)); }

void SwipeHintImage::ChangeHandPos(glm::vec3 worldPoint, int flashCounts) {
    StopSequence(rotine);
    myrect->SetScreenPosition(ToScreen(worldPoint));
    Run(Flash(flashCounts));
}

// Only places and shows the hand: a running motion goes on, and tint and scale stay as they were.
// After a motion that ended transparent, ResetHand makes it visible again.
void SwipeHintImage::ChangeHandPos(glm::vec3 worldPoint) {
    myrect->SetScreenPosition(ToScreen(worldPoint));
    ShowHand();
}

// Takes a point already in screen coordinates, so nothing is projected.
void SwipeHintImage::ChangeHandPosUI(glm::vec2 point) {
    myrect->SetScreenPosition(point);
    ShowHand();
}

void SwipeHintImage::ChangeHandPos(RectTransform& posTarget) {
    transform().SetPosition(posTarget.transform().position());
    ShowHand();
}

// Undoes what a motion can leave behind, such as a clear tint or the 1.3 scale of a vanish. It
// neither stops a motion nor switches the picture on.
void SwipeHintImage::ResetHand() {
    myrect->SetAnchoredPosition({0.0f, 0.0f});
    Tint(whiteColor);
    Scale(1.0f);
}

void SwipeHintImage::StopHand() {
    StopSequence(rotine);
    targetImgRect->gameObject().SetActive(false);
}

}  // namespace medley
