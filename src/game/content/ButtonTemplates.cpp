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
#include "game/content/UiParts.h"
#include "engine/tween/Tweens.h"
#include "game/effects/AnimateImageAlpha.h"
#include "game/effects/UIPressSink.h"
#include "game/ui/StateButtonsHolder.h"
#include "game/ui/StattePressButton.h"

namespace medley {

namespace {
constexpr int kFramePixels = 64;

// A white rounded ring `width` units thick round a rectangle `outset` units larger than the face
// on each side, 9-sliced (a sprite pixel a unit at the border) so its corners follow the face's
// radius at every button size.
std::shared_ptr<const Sprite> Ring(const char* name, float width, float outset) {
    constexpr int kPixels = 128;
    const float radius = UiParts::kCornerRadius + outset;
    const auto painted =
        IconPainter(kPixels).Frame(width / kPixels, radius / kPixels, glm::vec4(1.0f)).Paint(name, 0.0f, {});
    return std::make_shared<const Sprite>(name, painted->size(), painted->pixels(), glm::vec4(radius + 4.0f));
}

// The selection glow is a rounded frame round the face, tinted by its image; an unselected
// button's glow is clear.
constexpr float kGlowOutset = 8.0f;
std::shared_ptr<const Sprite> ActiveSprite() {
    static const auto sprite = Ring("buttonActive", 12.0f, kGlowOutset);
    return sprite;
}
std::shared_ptr<const Sprite> IdleSprite() {
    static const auto sprite = IconPainter(kFramePixels).Paint("buttonIdle", 0.0f, {});
    return sprite;
}

// The flash that shows, after a wrong choice, which button was right.
constexpr float kRightOutset = 6.0f;
std::shared_ptr<const Sprite> RightRing() {
    static const auto sprite = Ring("rightRing", 8.0f, kRightOutset);
    return sprite;
}

// Small print, so the longest word fits a 120-unit button.
constexpr int kLabelSize = 26;

const char* Label(PlayerState state) {
    switch (state) {
        case PlayerState::jumpingObstacle: return "Hurdle";
        // One word, as every button has: the sand pit under the picture says which jump.
        case PlayerState::jumpingInAir: return "Jump";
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
    row.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    row.SetPivot({0.5f, 0.0f});
    row.SetSizeDelta({-40.0f, 160.0f});
    row.SetAnchoredPosition({0.0f, 110.0f});
    row.gameObject().AddComponent<HorizontalLayout>().spacing = 16.0f;
    row.gameObject().AddComponent<StateButtonsHolder>();
    return row.gameObject();
}

Template ButtonTemplates::StateButton(PlayerState state) {
    return [state](Scene& s, Transform* parent) -> GameObject& {
        RectTransform& rect = RectTransform::Create(s, std::string("Button_") + std::string(ToString(state)), parent);
        rect.SetSizeDelta({kButtonSize, kButtonSize});
        GameObject& g = rect.gameObject();
        auto& button = g.AddComponent<StattePressButton>();
        button.playerState = state;
        g.AddComponent<Button>().onClick.AddListener([&button] { button.OnButtonPressed(); });

        // Children draw in order: the selection glow behind the face, the label on top.
        RectTransform& glow = RectTransform::Create(s, "selection", &rect.transform(), false);
        glow.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        glow.SetSizeDelta(glm::vec2(2.0f * kGlowOutset));
        auto& glowImage = glow.gameObject().AddComponent<Image>();
        glowImage.type = Image::Type::Sliced;
        glowImage.SetColor(Palette::coin);
        glowImage.raycastTarget = false;
        button.bgSelectImage = glowImage;
        button.activeSprite = ActiveSprite();
        button.deactiveSprite = IdleSprite();

        // The face stands on a darker lip and sinks onto it while pressed; the picture and the
        // label ride on the face.
        // A clear image takes the press over the whole button and costs no drawing.
        UiParts::Paint(rect, glm::vec4(0.0f), true);
        UiParts::LipStrip(s, rect.transform(), Palette::player, false);
        RectTransform& face = RectTransform::Create(s, "face", &rect.transform());
        face.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        face.SetPivot({0.5f, 1.0f});
        face.SetSizeDelta({0.0f, -UiParts::kButtonDepth});
        face.SetAnchoredPosition({0.0f, 0.0f});
        g.GetComponent<Button>()->targetGraphic = &UiParts::Rounded(face, Palette::player);
        auto& sink = g.AddComponent<UIPressSink>();
        sink.button = g.GetComponent<Button>();
        sink.face = face;
        sink.depth = UiParts::kButtonDepth;

        // The picture above the label, scaling with the button.
        RectTransform& icon = RectTransform::Create(s, "icon", &face.transform());
        icon.SetAnchors({0.18f, 0.3f}, {0.82f, 0.96f});
        icon.SetSizeDelta({0.0f, 0.0f});
        auto& iconImage = icon.gameObject().AddComponent<Image>();
        iconImage.SetSprite(StateIcons::For(state));
        iconImage.preserveAspect = true;
        iconImage.raycastTarget = false;

        // Inside the face's lower edge at every size.
        RectTransform& label = RectTransform::Create(s, "label", &face.transform());
        label.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        label.SetPivot({0.5f, 0.0f});
        label.SetSizeDelta({-12.0f, 34.0f});
        label.SetAnchoredPosition({0.0f, 6.0f});
        auto& text = label.gameObject().AddComponent<Text>();
        text.SetText(Label(state));
        text.fontSize = kLabelSize;
        text.outline = true;
        button.labelText = text;
        text.outlineColor = Palette::outline;

        // Hidden until a wrong choice shows this was the right one (ButtonTemplates::PulseRight).
        RectTransform& ring = RectTransform::Create(s, "rightRing", &rect.transform(), false);
        ring.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        ring.SetSizeDelta(glm::vec2(2.0f * kRightOutset));
        Image& ringImage = ring.gameObject().AddComponent<Image>();
        ringImage.SetSprite(RightRing());
        ringImage.type = Image::Type::Sliced;
        ringImage.raycastTarget = false;
        ringImage.SetColor(glm::vec4(0.0f));
        auto& flash = ring.gameObject().AddComponent<AnimateImageAlpha>();
        flash.timeTo = 0.25f;
        flash.image = ringImage;
        return g;
    };
}

void ButtonTemplates::PulseRight(StattePressButton& button) {
    Transform* ring = button.transform().Find("rightRing");
    Transform* face = button.transform().Find("face");
    Transform* icon = face ? face->Find("icon") : nullptr;
    if (ring) {
        // Enabling it again starts the flash over.
        ring->gameObject().SetActive(false);
        ring->SetLocalScale(glm::vec3(1.0f));
        ring->gameObject().SetActive(true);
        Tweens::Scale(*ring, 1.18f, 0.5f);
    }
    if (icon) {
        icon->SetLocalScale(glm::vec3(1.0f));
        Tweens::PunchScale(*icon, glm::vec3(0.3f), 0.5f, 1, 0.0f);
    }
}

}  // namespace medley
