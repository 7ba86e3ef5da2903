/*
 * Puts a "Replay" mark over the scene and offers the race in two stages: a first press or key
 * brings up the offer, a later one can accept it. Choices are only returned, and the caller acts
 * on them. Objects are looked up by name on each call, so no pointer is kept that a scene load
 * could leave stale.
 */
#include "app/frame/ReplayOverlay.h"

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/content/Palette.h"
#include "game/content/UiParts.h"

namespace medley {

namespace {
constexpr const char* kName = "ReplayOverlay";
constexpr const char* kOffer = "replay-race";
constexpr glm::vec4 kBand{0.0f, 0.0f, 0.0f, 0.45f};
}  // namespace

void ReplayOverlay::Add(Scene& s) {
    RectTransform& root = RectTransform::Create(s, kName, nullptr, false);
    root.SetSizeDelta(Screen::kReferenceSize);
    root.gameObject().AddComponent<Canvas>().sortOrder = kSortOrder;
    // The replay's taps must reach what they reached in the race.
    root.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    Transform& canvas = root.transform();
    constexpr glm::vec2 kMark{260.0f, 72.0f};
    RectTransform& band = UiParts::Rect(s, canvas, "mark", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -150.0f}, kMark);
    UiParts::Rounded(band, kBand);
    UiParts::Label(s, band.transform(), "label", "Replay", UiParts::kLabelSize, {0.5f, 0.5f}, {0.0f, 0.0f}, kMark);
    // Built hidden and without a Button: Press tests its rectangle itself, since this canvas lets
    // taps through.
    RectTransform& offer =
        UiParts::Rect(s, canvas, kOffer, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 330.0f}, UiParts::kMainButtonSize, false);
    UiParts::Rounded(offer, Palette::vault);
    UiParts::Label(s, offer.transform(), "label", "Race this level", UiParts::kLabelSize, {0.5f, 0.5f}, {0.0f, 0.0f},
                   UiParts::kMainButtonSize);
}

void ReplayOverlay::Show(Scene& scene, bool replaying) {
    if (GameObject* overlay = scene.Find(kName, true)) overlay->SetActive(replaying);
    // Hidden whether a replay starts or ends, so an offer left up by one replay does not greet the
    // next.
    if (GameObject* offer = scene.Find(kOffer, true)) offer->SetActive(false);
}

ReplayOverlay::Choice ReplayOverlay::Press(Scene& scene, glm::vec2 pixels) {
    GameObject* offer = scene.Find(kOffer, true);
    if (!offer) return Choice::none;
    // The offer must be showing already: a first tap on the spot where it will appear only brings
    // it up. A tap elsewhere leaves it showing.
    if (offer->activeInHierarchy() && RectTransform::Of(*offer).ContainsScreenPoint(pixels)) return Choice::race;
    offer->SetActive(true);
    return Choice::offered;
}

ReplayOverlay::Choice ReplayOverlay::Key(Scene& scene, bool mainKey) {
    GameObject* offer = scene.Find(kOffer, true);
    if (!offer) return Choice::none;
    // The first Space or Enter shows the offer and the second accepts it; other keys can only show
    // it.
    if (offer->activeInHierarchy() && mainKey) return Choice::race;
    offer->SetActive(true);
    return Choice::offered;
}

}  // namespace medley
