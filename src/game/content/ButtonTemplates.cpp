/*
 * Makes the bottom row of the race HUD and, for a player state, a template that builds one button
 * of that row when it is called. The row object carries the layout and the StateButtonsHolder, and
 * no buttons are put in it here. Each button sends its click to its own StattePressButton, which
 * is also given the glow image, its two sprites and the label. The glow and face sprites are
 * shared by the buttons, while the picture is looked up by state.
 */
#include "game/content/ButtonTemplates.h"

#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/content/IconPainter.h"
#include "game/content/Palette.h"
#include "game/content/StateIcons.h"
#include "game/ui/StateButtonsHolder.h"
#include "game/ui/StattePressButton.h"

namespace medley {

namespace {
constexpr int kFramePixels = 64;
// A share of the picture's side, as the painter's coordinates run from 0 to 1: 0.16 of 64 pixels
// is about 10.
constexpr float kCorner = 0.16f;

// The selection glow is a rounded frame round the face, tinted by its image; an unselected
// button's glow is clear.
std::shared_ptr<const Sprite> ActiveSprite() {
    // Painted at the first call and kept, so later buttons get the same sprite without painting it
    // again.
    static const auto sprite = IconPainter(kFramePixels).Frame(0.16f, kCorner, Palette::board).Paint("buttonActive", 0.0f, {});
    return sprite;
}
std::shared_ptr<const Sprite> IdleSprite() {
    static const auto sprite = IconPainter(kFramePixels).Paint("buttonIdle", 0.0f, {});
    return sprite;
}
// The face's rounded square, white so the image's colour shows as it is.
std::shared_ptr<const Sprite> FaceSprite() {
    // The corner is 0.9 * 0.16 = 0.144 of the side, slightly tighter than that of the glow lying
    // behind it.
    static const auto sprite = IconPainter(kFramePixels)
                                   .Box({0.0f, 0.0f}, {1.0f, 1.0f}, kCorner * 0.9f, Palette::board)
                                   .Paint("buttonFace", 0.0f, {});
    return sprite;
}

// A state without a case of its own reads "Run", runningNormal among them, so a new state needs a
// case here to get its own word.
const char* Label(PlayerState state) {
    switch (state) {
        case PlayerState::jumpingObstacle: return "Hurdle";
        case PlayerState::jumpingInAir: return "Long jump";
        case PlayerState::swimming: return "Swim";
        case PlayerState::skateBoard: return "Skate";
        case PlayerState::gymnastics: return "Vault";
        default: return "Run";
    }
}
}  // namespace

GameObject& ButtonTemplates::Holder(Scene& s, Transform& canvas) {
    // A row along the bottom, above the 100 units kept free for the banner.
    RectTransform& row = RectTransform::Create(s, "StateButtons", &canvas);
    // The anchors span the bottom edge, so the width below is added to the canvas width: -40
    // leaves 20 units free on each side. The height is a plain 160, which puts the row from 110 to
    // 270 units up.
    row.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    row.SetPivot({0.5f, 0.0f});
    row.SetSizeDelta({-40.0f, 160.0f});
    row.SetAnchoredPosition({0.0f, 110.0f});
    row.gameObject().AddComponent<HorizontalLayout>().spacing = 16.0f;
    row.gameObject().AddComponent<StateButtonsHolder>();
    return row.gameObject();
}

Template ButtonTemplates::StateButton(PlayerState state) {
    // The state is captured by value, because the template is called after this function has
    // returned.
    return [state](Scene& s, Transform* parent) -> GameObject& {
        RectTransform& rect = RectTransform::Create(s, std::string("Button_") + std::string(ToString(state)), parent);
        rect.SetSizeDelta({kButtonSize, kButtonSize});
        GameObject& g = rect.gameObject();
        auto& button = g.AddComponent<StattePressButton>();
        button.playerState = state;
        // The listener refers to a component on the same object as the Button, so the two share a
        // lifetime.
        g.AddComponent<Button>().onClick.AddListener([&button] { button.OnButtonPressed(); });

        // Children draw in order: the selection glow behind the face, the label on top.
        RectTransform& glow = RectTransform::Create(s, "selection", &rect.transform(), false);
        glow.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        // Added to the button's own size: 120 + 16 = 136, so 8 units of glow show on each side of
        // the face.
        glow.SetSizeDelta({16.0f, 16.0f});
        auto& glowImage = glow.gameObject().AddComponent<Image>();
        glowImage.SetColor(Palette::coin);
        // The glow reaches past the face, so it must not catch presses in the gap between buttons.
        glowImage.raycastTarget = false;
        button.bgSelectImage = glowImage;
        button.activeSprite = ActiveSprite();
        button.deactiveSprite = IdleSprite();

        RectTransform& face = RectTransform::Create(s, "face", &rect.transform());
        face.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        face.SetSizeDelta({0.0f, 0.0f});
        Image& faceImage = face.gameObject().AddComponent<Image>();
        faceImage.SetColor(Palette::player);
        faceImage.SetSprite(FaceSprite());

        // The picture above the label, scaling with the button.
        RectTransform& icon = RectTransform::Create(s, "icon", &rect.transform());
        // The picture takes 0.68 of the button each way, about 82 of its 120 units, and starts
        // about 34 above the bottom edge.
        icon.SetAnchors({0.16f, 0.28f}, {0.84f, 0.96f});
        icon.SetSizeDelta({0.0f, 0.0f});
        auto& iconImage = icon.gameObject().AddComponent<Image>();
        iconImage.SetSprite(StateIcons::For(state));
        iconImage.preserveAspect = true;
        iconImage.raycastTarget = false;

        RectTransform& label = RectTransform::Create(s, "label", &rect.transform());
        label.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        // Both anchors lie on the bottom edge, so 40 is the label's full height while its width
        // follows the button's.
        label.SetSizeDelta({0.0f, 40.0f});
        auto& text = label.gameObject().AddComponent<Text>();
        text.SetText(Label(state));
        // The small-print size: "Long jump" must fit a 120-unit button.
        text.fontSize = 28;
        text.outline = true;
        button.labelText = text;
        return g;
    };
}

}  // namespace medley
