/*
 * Builds the pieces the game's screens are made of: placed rectangles, painted and rounded images,
 * labels, coins and raised buttons. The simple helpers create and place a rectangle, the painting
 * ones add an image to it, and the button helpers stack these into a pressable root with a dark
 * lip and a coloured face on top. Later changes find the lip and face again by their object names,
 * so those names must stay the same where they are made and where they are looked up. The rounded
 * and coin sprites are painted once and shared by every image that uses them.
 */
#include "game/content/UiParts.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/content/IconPainter.h"
#include "game/content/Palette.h"
#include "game/effects/UIPressSink.h"
#include "game/effects/UIPulsingEffect.h"

namespace medley {

// Both anchors sit on one point, so the size delta is the rectangle's full size and does not
// follow the parent's.
RectTransform& UiParts::Rect(Scene& s, Transform& parent, std::string name, glm::vec2 anchor, glm::vec2 pivot,
                             glm::vec2 position, glm::vec2 size, bool active) {
    RectTransform& rect = RectTransform::Create(s, std::move(name), &parent, active);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// The anchors span the parent, so a size delta of zero means exactly the parent's size; a negative
// one would shrink it, as the raised button's face does.
RectTransform& UiParts::Fill(Scene& s, Transform& parent, std::string name, bool active) {
    RectTransform& rect = RectTransform::Create(s, std::move(name), &parent, active);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

RectTransform& UiParts::BottomBand(Scene& s, Transform& parent, std::string name, float height,
                                   const glm::vec4& colour, bool active) {
    // Deeper than any device's bottom inset in canvas units; what lies below the screen is not drawn.
    constexpr float kBelow = 300.0f;
    RectTransform& band = RectTransform::Create(s, std::move(name), &parent, active);
    band.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    band.SetPivot({0.5f, 0.0f});
    band.SetSizeDelta({0.0f, height});
    band.SetAnchoredPosition({0.0f, 0.0f});
    Paint(band, colour);
    RectTransform& below = RectTransform::Create(s, "below", &band.transform());
    below.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    // Pivoted at its top and anchored to the band's bottom edge, so it hangs downwards from there.
    // As a child it moves and hides with the band.
    below.SetPivot({0.5f, 1.0f});
    below.SetSizeDelta({0.0f, kBelow});
    below.SetAnchoredPosition({0.0f, 0.0f});
    Paint(below, colour);
    return band;
}

// Adds a new image on each call, so call it once for a rectangle and change the colour on the
// returned image afterwards.
Image& UiParts::Paint(RectTransform& rect, const glm::vec4& colour, bool stopsPointer) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.SetColor(colour);
    image.raycastTarget = stopsPointer;
    return image;
}

Image& UiParts::Rounded(RectTransform& rect, const glm::vec4& colour, bool stopsPointer) {
    // One sprite pixel a canvas unit at the border, so the corners keep their radius on every size.
    static const std::shared_ptr<const Sprite> sprite = [] {
        constexpr int kPixels = 96;
        // The border reaches 4 pixels past the corner's curve, so the whole curve stays in the
        // unstretched part. Two borders must fit within the 96 pixels with some middle left to
        // stretch.
        constexpr float kBorder = kCornerRadius + 4.0f;
        const auto painted = IconPainter(kPixels)
                                 .Box({0.0f, 0.0f}, {1.0f, 1.0f}, kCornerRadius / kPixels, glm::vec4(1.0f))
                                 .Paint("rounded", 0.0f, {});
        // Same pixels again, now with a border on all four sides for slicing. The shape is white
        // so that the image's colour alone decides what is seen.
        return std::make_shared<const Sprite>("rounded", painted->size(), painted->pixels(), glm::vec4(kBorder));
    }();
    Image& image = Paint(rect, colour, stopsPointer);
    image.SetSprite(sprite);
    image.type = Image::Type::Sliced;
    return image;
}

void UiParts::Pulse(GameObject& button) {
    auto& pulse = button.AddComponent<UIPulsingEffect>();
    pulse.duration = 1.0f;
    pulse.delay = 0.35f;
    pulse.scaleMultiplier = 1.08f;
    pulse.startAutomaticly = true;
}

Image& UiParts::Coin(Scene& s, Transform& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                     float size) {
    static const std::shared_ptr<const Sprite> sprite = IconPainter(64)
                                                            .Disc({0.5f, 0.5f}, 0.44f, Palette::coin)
                                                            .Disc({0.5f, 0.5f}, 0.30f, Palette::Rgb(0xE6C229))
                                                            .Paint("coin", 0.05f, Palette::outline);
    // White leaves the sprite's own colours unchanged.
    Image& coin = Paint(Rect(s, parent, std::move(name), anchor, {0.5f, 0.5f}, position, {size, size}), {1, 1, 1, 1});
    coin.SetSprite(sprite);
    return coin;
}

// The anchor serves as the pivot too: {0, 1} puts the box's top left corner at the parent's top
// left, shifted by `position`. Sizes from kTitleSize up switch to the display face.
Text& UiParts::Label(Scene& s, Transform& parent, std::string name, std::string text, int fontSize, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 box) {
    RectTransform& rect = Rect(s, parent, std::move(name), anchor, anchor, position, box);
    Text& label = rect.gameObject().AddComponent<Text>();
    label.SetText(std::move(text));
    label.fontSize = fontSize;
    label.outline = true;
    label.outlineColor = Palette::outline;
    if (fontSize >= kTitleSize) label.face = Text::Face::Display;
    return label;
}

// Darkens the colour but keeps its alpha: (1.0, 0.5, 0.0, 0.8) becomes (0.62, 0.31, 0.0, 0.8).
glm::vec4 UiParts::Lip(const glm::vec4& face) { return {glm::vec3(face) * 0.62f, face.w}; }

RectTransform& UiParts::LipStrip(Scene& s, Transform& parent, const glm::vec4& colour, bool stopsPointer) {
    // Only the strip the face leaves bare, with room for the corners: under the face it would be
    // painted for nothing.
    RectTransform& lip = RectTransform::Create(s, "lip", &parent);
    lip.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    lip.SetPivot({0.5f, 0.0f});
    // With a depth of 10 and a radius of 20 the strip is 50 high and keeps its full width up to
    // 30, just where the face's lower corners begin to curve. A lower strip would leave gaps
    // behind those corners.
    lip.SetSizeDelta({0.0f, kButtonDepth + 2.0f * kCornerRadius});
    lip.SetAnchoredPosition({0.0f, 0.0f});
    Rounded(lip, Lip(colour), stopsPointer);
    return lip;
}

// Expects a rectangle without an image or button of its own, since it adds both. The lip is made
// before the face so that the face is drawn over it.
Button& UiParts::Raised(Scene& s, RectTransform& rect, const glm::vec4& colour) {
    // A clear image takes the press over the whole button (and costs no drawing); the face is
    // what the press tints.
    Paint(rect, glm::vec4(0.0f), true);
    LipStrip(s, rect.transform(), colour, false);
    RectTransform& face = Fill(s, rect.transform(), "face");
    face.SetPivot({0.5f, 1.0f});
    // Pivoted at the top, the face loses its height at the bottom only: on a button 100 high with
    // a depth of 10 it covers 10 to 100 and leaves the lip bare below.
    face.SetSizeDelta({0.0f, -kButtonDepth});
    face.SetAnchoredPosition({0.0f, 0.0f});
    Image& faceImage = Rounded(face, colour);
    Button& button = rect.gameObject().AddComponent<Button>();
    button.targetGraphic = faceImage;
    auto& sink = rect.gameObject().AddComponent<UIPressSink>();
    sink.button = button;
    sink.face = face;
    sink.depth = kButtonDepth;
    return button;
}

// A button without a child named "face" counts as its own face, so callers can use the result
// without checking.
Transform& UiParts::FaceOf(Button& button) {
    for (Transform* child : button.transform().children())
        if (child->gameObject().name == "face") return *child;
    return button.transform();
}

// Works on plain buttons as well: with no lip that step is skipped, and the button's own image
// takes the colour. On a raised one the clear root image is left alone, as it must stay invisible.
void UiParts::Recolour(Button& button, const glm::vec4& colour) {
    if (Transform* lip = button.transform().Find("lip"))
        if (Image* image = lip->gameObject().GetComponent<Image>()) image->SetColor(Lip(colour));
    if (Image* face = FaceOf(button).gameObject().GetComponent<Image>()) face->SetColor(colour);
}

Button& UiParts::MainButton(Scene& s, Transform& parent, std::string name, std::string label, float bottom,
                            bool active) {
    RectTransform& rect = Rect(s, parent, std::move(name), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, bottom},
                               kMainButtonSize, active);
    Button& button = Raised(s, rect, Palette::vault);
    // The label belongs to the face, not the root, so it is centred on the visible face and moves
    // with it. Its box leaves out the lip's depth to match the face's size.
    Label(s, FaceOf(button), "label", std::move(label), kLabelSize, {0.5f, 0.5f}, {0.0f, 0.0f},
          kMainButtonSize - glm::vec2(0.0f, kButtonDepth));
    return button;
}

}  // namespace medley
