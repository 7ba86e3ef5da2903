/*
 * Paints small sprites texel by texel, cuts each into its nine cells with SpriteSlices::Of and
 * checks how each cell is classed. Painted turns a paint function into the RGBA bytes a Sprite
 * takes, and a table of patterns gives the nine kinds expected. The second test checks the colour
 * a plain cell carries, and that a sprite without a border or without pixels comes out textured
 * throughout.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/render/SpriteSlices.h"
#include "engine/ui/Sprite.h"

namespace medley {
namespace {

using Kind = SpriteSlices::Kind;
// With a 12-pixel border the cells run over texels 0 to 11, 12 to 27 and 28 to 39 on both axes;
// the patterns' limits are chosen around those edges.
constexpr int kSize = 40;
constexpr float kBorder = 12.0f;

// A 40 x 40 sprite with a 12-pixel border, its texels from paint(x, y).
std::vector<std::uint8_t> Painted(const std::function<glm::u8vec4(int, int)>& paint) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const glm::u8vec4 c = paint(x, y);
            rgba.insert(rgba.end(), {c.x, c.y, c.z, c.w});
        }
    return rgba;
}

constexpr glm::u8vec4 kWhite(255), kClear(0), kRed(255, 0, 0, 255);
// True in the four corner squares of the given side: with reach 6, x and y must each be in 0 to 5
// or 34 to 39.
bool InCorner(int x, int y, int reach) {
    return (x < reach || x >= kSize - reach) && (y < reach || y >= kSize - reach);
}

TEST(SpriteSlices, OnlyCellsOfOneColourOutToTheirFilteringReachCountAsPlainOrClear) {
    struct Case {
        const char* name;
        std::function<glm::u8vec4(int, int)> paint;
        std::array<Kind, 9> kinds;  // columns left to right, rows bottom to top
    };
    constexpr Kind T = Kind::Textured, P = Kind::Plain, C = Kind::Clear;
    // A cell is judged together with texels just outside it. Corners shaped up to texel 5 leave
    // the edge cells plain, but shaped up to texel 10 they spoil the cells that begin at 12. The
    // ring's white ends at texel 7, far enough from 12 for the middle to stay clear.
    const Case cases[] = {
        {"a rounded box: shaped corners, the rest one colour",
         [](int x, int y) { return InCorner(x, y, 6) ? kClear : kWhite; },
         {T, P, T, P, P, P, T, P, T}},
        {"the corners' shading reaching within filtering reach of the other cells",
         [](int x, int y) { return InCorner(x, y, 11) && (x + y) % 2 ? kClear : kWhite; },
         {T, T, T, T, T, T, T, T, T}},
        {"a ring: the middle shows nothing",
         [](int x, int y) { return x < 8 || y < 8 || x >= 32 || y >= 32 ? kWhite : kClear; },
         {T, T, T, T, C, T, T, T, T}},
        {"a frame whose colour changes at the border itself",
         [](int x, int y) { return x < 12 || y < 12 || x >= 28 || y >= 28 ? kRed : kWhite; },
         {T, T, T, T, T, T, T, T, T}},
        {"one odd texel in the middle",
         [](int x, int y) { return x == 20 && y == 20 ? kRed : kWhite; },
         {P, P, P, P, T, P, P, P, P}},
        {"see-through but even",
         [](int, int) { return glm::u8vec4(10, 20, 30, 128); },
         {P, P, P, P, P, P, P, P, P}},
    };
    for (const Case& c : cases) {
        const Sprite sprite("test", glm::ivec2(kSize), Painted(c.paint), glm::vec4(kBorder));
        const std::array<SpriteSlices::Cell, 9> cells = SpriteSlices::Of(sprite);
        for (size_t k = 0; k < 9; ++k)
            EXPECT_EQ(cells[k].kind, c.kinds[k]) << c.name << ", cell " << k;
    }
}

TEST(SpriteSlices, APlainCellCarriesItsColourAndAnUnslicedSpriteIsAllTextured) {
    const auto even = [](int, int) { return glm::u8vec4(51, 102, 255, 204); };
    const Sprite sliced("even", glm::ivec2(kSize), Painted(even), glm::vec4(kBorder));
    // Cell 4 is the middle one. Bytes become fractions of 255: 51 gives 0.2, 102 gives 0.4 and 204
    // gives 0.8.
    const glm::vec4 colour = SpriteSlices::Of(sliced)[4].colour;
    EXPECT_NEAR(colour.x, 0.2f, 1e-4f);
    EXPECT_NEAR(colour.y, 0.4f, 1e-4f);
    EXPECT_NEAR(colour.z, 1.0f, 1e-4f);
    EXPECT_NEAR(colour.w, 0.8f, 1e-4f);

    const Sprite plain("plain", glm::ivec2(kSize), Painted(even));
    const Sprite empty("empty", glm::ivec2(kSize), std::vector<std::uint8_t>{}, glm::vec4(kBorder));
    for (const Sprite* sprite : {&plain, &empty})
        for (const SpriteSlices::Cell& cell : SpriteSlices::Of(*sprite))
            EXPECT_EQ(cell.kind, Kind::Textured) << sprite->name();
}

}  // namespace
}  // namespace medley
