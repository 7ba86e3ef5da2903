#include "game/content/HintContent.h"

#include <memory>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/content/IconPainter.h"
#include "game/content/Palette.h"
#include "game/content/UiParts.h"
#include "game/tutorial/SwipeHintImage.h"
#include "game/tutorial/TutorialManager.h"

namespace medley {

namespace {
constexpr glm::vec4 kCard = Palette::Rgb(0x1F2D3D, 0.9f);
constexpr glm::vec4 kSkin = Palette::Rgb(0xFFE3C4);
constexpr glm::vec4 kNail = Palette::Rgb(0xFFF4EA);
// Painted at the size it is shown at on the 720x1280 reference.
constexpr int kHandPixels = 128;
// The fingertip sits at (0.415, 0.07) of the picture; this puts it on the hand object's pivot.
constexpr glm::vec2 kPictureOffset{11.0f, 55.0f};

// A hand pointing down from above the buttons (the banner may cover what is below them): index
// finger out, thumb at the side, the other fingers curled under the palm, in the player's cuff.
std::shared_ptr<const Sprite> HandPicture() {
    // Every shape keeps clear of the picture's edge by more than the rim, so no edge cuts it.
    static const std::shared_ptr<const Sprite> sprite =
        IconPainter(kHandPixels)
            .Box({0.30f, 0.80f}, {0.82f, 0.93f}, 0.03f, Palette::player)
            .Box({0.28f, 0.40f}, {0.84f, 0.84f}, 0.14f, kSkin)
            .Stroke({{0.32f, 0.64f}, {0.14f, 0.74f}}, 0.13f, kSkin)
            .Box({0.33f, 0.07f}, {0.50f, 0.56f}, 0.085f, kSkin)
            .Box({0.36f, 0.10f}, {0.47f, 0.19f}, 0.04f, kNail)
            .Disc({0.59f, 0.42f}, 0.065f, kSkin)
            .Disc({0.70f, 0.43f}, 0.065f, kSkin)
            .Disc({0.79f, 0.46f}, 0.055f, kSkin)
            .Stroke({{0.645f, 0.42f}, {0.645f, 0.54f}}, 0.02f, Palette::outline)
            .Stroke({{0.75f, 0.44f}, {0.75f, 0.56f}}, 0.02f, Palette::outline)
            .Paint("hint_hand", 0.04f, Palette::outline);
    return sprite;
}
}  // namespace

void HintContent::AddTapHint(Scene& s, Transform& canvas, TutorialManager& tutorial) {
    // Not a raycast target: the touch that ends the wait may land anywhere, the card included.
    RectTransform& card =
        UiParts::Rect(s, canvas, "uiHint", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 120.0f}, {560.0f, 220.0f}, false);
    UiParts::Rounded(card, kCard);
    UiParts::Label(s, card.transform(), "title", "Tap to start", UiParts::kTitleSize, {0.5f, 0.5f}, {0.0f, 30.0f},
                   {520.0f, 80.0f});
    UiParts::Label(s, card.transform(), "line", "Then tap the move each area asks for", UiParts::kSmallSize,
                   {0.5f, 0.5f}, {0.0f, -50.0f}, {520.0f, 48.0f});
    tutorial.uiHint = card.gameObject();
}

Text& HintContent::AddHandLine(Scene& s, Transform& dim) {
    RectTransform& card =
        UiParts::Rect(s, dim, "handLine", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 120.0f}, {560.0f, 140.0f});
    UiParts::Rounded(card, kCard);
    return UiParts::Label(s, card.transform(), "title", "", UiParts::kTitleSize, {0.5f, 0.5f}, {0.0f, 0.0f},
                          {520.0f, 100.0f});
}

void HintContent::AddHand(Scene& s, Transform& canvas) {
    RectTransform& hand =
        UiParts::Rect(s, canvas, "SwipeHintImage", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {96.0f, 96.0f});
    hand.gameObject().AddComponent<CanvasGroup>();
    RectTransform& picture = UiParts::Rect(s, hand.transform(), "hand", {0.5f, 0.5f}, {0.5f, 0.5f}, kPictureOffset,
                                           glm::vec2(kHandPixels), false);
    Image& image = picture.gameObject().AddComponent<Image>();
    image.SetSprite(HandPicture());
    image.raycastTarget = false;
    auto& hint = hand.gameObject().AddComponent<SwipeHintImage>();
    // Solid when shown: a see-through finger over a bright button reads as a ghost.
    hint.whiteColor = glm::vec4(1.0f);
    image.SetColor(hint.whiteColor);
    hint.targetImgRect = image;
}

}  // namespace medley
