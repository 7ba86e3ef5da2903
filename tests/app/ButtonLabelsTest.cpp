#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../game/GameSceneFixture.h"
#include "app/render/FontAtlas.h"
#include "app/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ButtonTemplates.h"
#include "game/ui/StattePressButton.h"

namespace medley {
namespace {

// Both faces the UI draws with, baked as the renderer bakes them (no GL needed).
struct Fonts {
    FontAtlas body, display;
    std::string error;
    Fonts() {
        if (!body.Bake(Renderer::FontPath(), error)) return;
        display.Bake(Renderer::DisplayFontPath(), error);
    }
    const FontAtlas& Of(const Text& text) const { return text.face == Text::Face::Display ? display : body; }
};

const Fonts& BakedFonts() {
    static const Fonts fonts;
    return fonts;
}

// Where the renderer puts the text's ink in its rectangle, in screen pixels (the reference screen,
// one pixel a unit).
UiRect InkOf(const Text& text, const FontAtlas& font) {
    const UiRect box = RectTransform::Of(text.gameObject()).ScreenRect();
    const float s = static_cast<float>(text.fontSize) / FontAtlas::kBakedSize;
    std::vector<std::u32string> lines(1);
    for (const char32_t cp : FontAtlas::Decode(text.text())) {
        if (cp == U'\n') lines.emplace_back();
        else lines.back().push_back(cp);
    }
    float width = 0.0f;
    for (const auto& line : lines) width = std::max(width, font.Width(line) * s);
    const float height = static_cast<float>(lines.size() - 1) * font.lineHeight() * s + (font.ascent() + font.descent()) * s;
    const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
    const float x = column == 0 ? box.min.x : column == 1 ? box.min.x + 0.5f * (box.size.x - width) : box.max().x - width;
    const float y = row == 2 ? box.min.y : row == 1 ? box.min.y + 0.5f * (box.size.y - height) : box.max().y - height;
    return {{x, y}, {width, height}};
}

// Counts the words on the button, each checked to lie inside the button's rectangle.
int ExpectWordsInside(Button& button, const Fonts& fonts) {
    const UiRect face = RectTransform::Of(button.gameObject()).ScreenRect();
    int checked = 0;
    for (Text* text : button.gameObject().GetComponentsInChildren<Text>(true)) {
        if (text->text().empty()) continue;
        const UiRect ink = InkOf(*text, fonts.Of(*text));
        const std::string what = button.gameObject().name + " \"" + text->text() + "\" at " +
                                 std::to_string(face.size.x) + " x " + std::to_string(face.size.y);
        EXPECT_GE(ink.min.x, face.min.x - 0.5f) << what;
        EXPECT_LE(ink.max().x, face.max().x + 0.5f) << what;
        EXPECT_GE(ink.min.y, face.min.y - 0.5f) << what;
        EXPECT_LE(ink.max().y, face.max().y + 0.5f) << what;
        ++checked;
    }
    return checked;
}

// Every word on every button of the scene lies inside its button: none runs over an edge. The
// state buttons are checked each at 120 units (three states) and at 135 (four).
TEST(ButtonLabels, EveryLabelIsInsideItsButtonAtEveryButtonSize) {
    const Fonts& fonts = BakedFonts();
    ASSERT_TRUE(fonts.error.empty()) << fonts.error;
    for (const float size : {120.0f, 135.0f}) {
        SCOPED_TRACE(size);
        GameSceneFixture game(size < 130.0f ? 2 : 20, 4);
        game.runner->Step();
        const auto& row = game.level().buttons;
        ASSERT_FALSE(row.empty());
        EXPECT_FLOAT_EQ(RectTransform::Of(row[0]->gameObject()).sizeDelta().x, size);
        // Every state's button, whichever the level uses, at this size in the row.
        for (const PlayerState state : {PlayerState::runningNormal, PlayerState::jumpingObstacle,
                                        PlayerState::jumpingInAir, PlayerState::swimming, PlayerState::skateBoard,
                                        PlayerState::gymnastics}) {
            GameObject& extra =
                game.runner->scene().Instantiate(ButtonTemplates::StateButton(state), row[0]->transform().parent());
            extra.GetComponent<StattePressButton>()->ResizeRect(size);
        }
        game.runner->Step();
        int checked = 0;
        for (const auto& object : game.runner->scene().objects())
            if (Button* button = object->GetComponent<Button>()) checked += ExpectWordsInside(*button, fonts);
        EXPECT_GE(checked, 18);
    }
}

}  // namespace
}  // namespace medley
