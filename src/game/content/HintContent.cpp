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
// Painted at the size it is shown at on the 720x1280 reference.
constexpr int kHandPixels = 128;
// The fingertip sits at (0.40, 0.03) of the picture; this puts it on the hand object's pivot.
constexpr glm::vec2 kPictureOffset{13.0f, 60.0f};

// A hand pointing down from above the buttons (the banner may cover what is below them): index
// finger out, thumb at the side, the other fingers curled under the palm, in the player's cuff.
std::shared_ptr<const Sprite> HandPicture() {
    static const std::shared_ptr<const Sprite> sprite = IconPainter(kHandPixels)
                                                            .Box({0.34f, 0.86f}, {0.86f, 0.99f}, 0.04f, Palette::player)
                                                            .Box({0.30f, 0.46f}, {0.86f, 0.90f}, 0.14f, kSkin)
                                                            .Stroke({{0.36f, 0.70f}, {0.17f, 0.78f}}, 0.11f, kSkin)
                                                            .Stroke({{0.40f, 0.58f}, {0.40f, 0.105f}}, 0.15f, kSkin)
                                                            .Disc({0.56f, 0.47f}, 0.065f, kSkin)
                                                            .Disc({0.68f, 0.48f}, 0.065f, kSkin)
                                                            .Disc({0.79f, 0.51f}, 0.06f, kSkin)
                                                            .Stroke({{0.62f, 0.47f}, {0.62f, 0.58f}}, 0.022f, Palette::outline)
                                                            .Stroke({{0.74f, 0.49f}, {0.74f, 0.60f}}, 0.022f, Palette::outline)
                                                            .Paint("hint_hand", 0.05f, Palette::outline);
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
    image.SetColor(hint.whiteColor);
    hint.targetImgRect = image;
}

}  // namespace medley
