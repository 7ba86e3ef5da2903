#include "game/content/ButtonTemplates.h"

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/Palette.h"
#include "game/ui/StateButtonsHolder.h"
#include "game/ui/StattePressButton.h"

namespace medley {

namespace {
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

GameObject& ButtonTemplates::Holder(Scene& s) {
    RectTransform& canvas = RectTransform::Create(s, "HudCanvas", nullptr);
    canvas.gameObject().AddComponent<Canvas>();
    // A row along the bottom, above the 100 units kept free for the banner.
    RectTransform& row = RectTransform::Create(s, "StateButtons", &canvas.transform());
    row.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    row.SetPivot({0.5f, 0.0f});
    row.SetSizeDelta({-40.0f, 160.0f});
    row.SetAnchoredPosition({0.0f, 110.0f});
    row.gameObject().AddComponent<StateButtonsHolder>();
    return row.gameObject();
}

Template ButtonTemplates::StateButton(PlayerState state) {
    return [state](Scene& s, Transform* parent) -> GameObject& {
        RectTransform& rect = RectTransform::Create(s, std::string("Button_") + std::string(ToString(state)), parent);
        rect.SetSizeDelta({kButtonSize, kButtonSize});
        GameObject& g = rect.gameObject();
        g.AddComponent<Image>().SetColor(Palette::player);
        g.AddComponent<StattePressButton>().playerState = state;

        RectTransform& label = RectTransform::Create(s, "label", &rect.transform());
        label.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        label.SetSizeDelta({0.0f, 40.0f});
        label.gameObject().AddComponent<Text>().SetText(Label(state));
        return g;
    };
}

}  // namespace medley
