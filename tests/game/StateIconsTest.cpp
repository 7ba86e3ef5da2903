/*
 * Checks the painted state icons from the pixel up to the finished button. IconPainter is tested
 * first on a single disc, for area, row order and rim; then each state's icon from StateIcons is
 * measured for ink, colour and difference from the others; last, the button templates are
 * instantiated in an empty scene to see that they use those same icons and place them over the
 * label. Pixels are read straight from the sprites, so nothing has to be rendered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/content/ButtonTemplates.h"
#include "game/content/IconPainter.h"
#include "game/content/Palette.h"
#include "game/content/StateIcons.h"

namespace medley {
namespace {

// The masks built below follow this order, so an index into them also names the state.
constexpr PlayerState kStates[] = {PlayerState::runningNormal, PlayerState::jumpingObstacle,
                                   PlayerState::jumpingInAir,  PlayerState::swimming,
                                   PlayerState::skateBoard,    PlayerState::gymnastics};

TEST(IconPainter, PaintsAntiAliasedShapesRowsFromTheBottomWithARimAroundThem) {
    constexpr int n = 64;
    const auto plain = IconPainter(n).Disc({0.5f, 0.3f}, 0.25f, Palette::board).Paint("disc", 0.0f, {});
    ASSERT_TRUE(plain->hasPixels());
    ASSERT_EQ(plain->size(), glm::ivec2(n));
    double covered = 0.0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) covered += plain->PixelAt(x, y).w / 255.0;
    EXPECT_NEAR(covered / (n * n), 3.14159 * 0.25 * 0.25, 0.004) << "the disc's area";
    // Row 19 of 64 is close to the disc's centre at 0.3, and row 57 is far above it. With rows
    // from the top the two results would swap.
    EXPECT_EQ(plain->PixelAt(n / 2, n * 3 / 10).w, 255) << "low rows hold the low disc";
    EXPECT_EQ(plain->PixelAt(n / 2, n * 9 / 10).w, 0);
    // Row 37, about 0.58 up. The disc ends at 0.3 + 0.25 = 0.55, so this pixel is clear here, but
    // a rim of 0.06 reaches 0.61 and covers it below.
    const glm::u8vec4 edge = plain->PixelAt(n / 2, static_cast<int>(0.58f * n));
    EXPECT_EQ(edge.w, 0) << "just past the top of the disc";

    const auto rimmed = IconPainter(n).Disc({0.5f, 0.3f}, 0.25f, Palette::board).Paint("rim", 0.06f, Palette::outline);
    const glm::u8vec4 rim = rimmed->PixelAt(n / 2, static_cast<int>(0.58f * n));
    EXPECT_EQ(rim.w, 255);
    EXPECT_LT(rim.x, 40) << "dark round the white";
    EXPECT_EQ(rimmed->PixelAt(n / 2, n * 3 / 10), glm::u8vec4(255)) << "white inside";
}

// A picture per state: white on a dark rim over a clear ground, and no two alike.
TEST(StateIcons, EachStateHasItsOwnPaintedPicture) {
    std::vector<std::vector<bool>> masks;
    for (const PlayerState state : kStates) {
        SCOPED_TRACE(ToString(state));
        const std::shared_ptr<const Sprite> icon = StateIcons::For(state);
        ASSERT_TRUE(icon && icon->hasPixels());
        // Compares pointers, so a second call must return the same sprite, not an equal copy.
        EXPECT_EQ(icon, StateIcons::For(state)) << "painted once";
        const glm::ivec2 size = icon->size();
        std::vector<bool> mask;
        int ink = 0, white = 0, dark = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                const glm::u8vec4 p = icon->PixelAt(x, y);
                // Half-opaque or more counts as ink, which keeps soft edges from blurring the
                // comparison of shapes.
                mask.push_back(p.w > 128);
                ink += p.w > 128;
                white += p.w > 128 && p.x > 230 && p.y > 230 && p.z > 230;
                dark += p.w > 128 && p.x < 40 && p.y < 40 && p.z < 40;
            }
        // The bounds rule out an icon that is nearly empty as well as one that fills its square.
        const float share = static_cast<float>(ink) / static_cast<float>(size.x * size.y);
        EXPECT_GT(share, 0.12f);
        EXPECT_LT(share, 0.65f);
        const int all = size.x * size.y;
        // At least about 3% of the square in each tone; grey edge pixels count for neither.
        EXPECT_GT(white, all / 30) << "white ink";
        EXPECT_GT(dark, all / 30) << "a dark rim";
        for (const glm::ivec2 corner : {glm::ivec2(0, 0), glm::ivec2(size.x - 1, size.y - 1)})
            EXPECT_EQ(icon->PixelAt(corner.x, corner.y).w, 0);
        masks.push_back(mask);
    }
    for (size_t a = 0; a < masks.size(); ++a)
        for (size_t b = a + 1; b < masks.size(); ++b) {
            int differ = 0;
            // Goes by position, which relies on the icons having one common size. More than a
            // tenth of the pixels must differ for each pair.
            for (size_t i = 0; i < masks[a].size(); ++i) differ += masks[a][i] != masks[b][i];
            EXPECT_GT(differ, static_cast<int>(masks[a].size()) / 10) << ToString(kStates[a]) << " vs " << ToString(kStates[b]);
        }
}

TEST(StateIcons, EveryStateButtonShowsItsPictureAboveItsLabel) {
    HeadlessRunner runner([](Scene&) {});
    Scene& scene = runner.scene();
    for (const PlayerState state : kStates) {
        SCOPED_TRACE(ToString(state));
        GameObject& button = scene.Instantiate(ButtonTemplates::StateButton(state), nullptr);
        // The picture and the label ride on the face, which sinks when pressed.
        Transform* face = button.transform().Find("face");
        ASSERT_TRUE(face);
        Transform* icon = face->Find("icon");
        ASSERT_TRUE(icon);
        const Image& image = *icon->gameObject().GetComponent<Image>();
        // The same shared sprite by pointer, so the button must not paint its own.
        EXPECT_EQ(image.sprite(), StateIcons::For(state));
        EXPECT_TRUE(image.preserveAspect);
        EXPECT_FALSE(image.raycastTarget) << "a press on the picture is a press on the button";
        const UiRect pic = RectTransform::Of(icon->gameObject()).ScreenRect();
        const UiRect label = RectTransform::Of(face->Find("label")->gameObject()).ScreenRect();
        // Allows 9 units of overlap: with the label's top at 40, the picture may start as low as
        // 31.
        EXPECT_GE(pic.min.y + 1.0f, label.max().y - 8.0f) << "the picture sits over the label";
        EXPECT_GT(pic.size.x, ButtonTemplates::kButtonSize * 0.5f);
    }
}

}  // namespace
}  // namespace medley
