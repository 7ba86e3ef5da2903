/*
 * Sorts the nine cells of a sliced sprite by scanning their texels: the border gives the cut
 * lines, and each cell, widened by the margin, is compared with its first texel and tested for
 * zero alpha. Cells that pass neither test keep the default, Textured.
 */
#include "app/render/SpriteSlices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/ui/Sprite.h"

namespace medley {

std::array<SpriteSlices::Cell, 9> SpriteSlices::Of(const Sprite& sprite) {
    std::array<Cell, 9> cells{};
    const std::vector<std::uint8_t>& pixels = sprite.pixels();
    const glm::ivec2 size = sprite.size();
    if (pixels.empty() || !sprite.isSliced()) return cells;
    const glm::vec4 b = sprite.border();  // left, bottom, right, top
    const auto clampX = [&](float v) { return std::clamp(static_cast<int>(std::lround(v)), 0, size.x); };
    const auto clampY = [&](float v) { return std::clamp(static_cast<int>(std::lround(v)), 0, size.y); };
    // A sprite 32 wide with borders of 8 is cut at 0, 8, 24 and 32. Rounding and clamping keep
    // each cut a whole texel inside the picture, so texel() stays in range.
    const int xs[4] = {0, clampX(b.x), clampX(static_cast<float>(size.x) - b.z), size.x};
    const int ys[4] = {0, clampY(b.y), clampY(static_cast<float>(size.y) - b.w), size.y};
    const auto texel = [&](int x, int y) {
        const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4;
        return glm::u8vec4(pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]);
    };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Zero borders, or borders that meet or cross, leave a cell with no area; it stays
            // Textured.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            // The middle column 8 to 24 is read from 6 to 26; at the picture's edge the margin is
            // cut off.
            const int x0 = std::max(0, xs[i] - kMargin), x1 = std::min(size.x, xs[i + 1] + kMargin);
            const int y0 = std::max(0, ys[j] - kMargin), y1 = std::min(size.y, ys[j + 1] + kMargin);
            const glm::u8vec4 first = texel(x0, y0);
            bool same = true, clear = true;
            for (int y = y0; y < y1 && (same || clear); ++y)
                for (int x = x0; x < x1; ++x) {
                    const glm::u8vec4 t = texel(x, y);
                    same = same && t == first;
                    clear = clear && t.w == 0;
                }
            Cell& cell = cells[static_cast<size_t>(i + 3 * j)];
            // Clear is tested first, since texels with zero alpha may differ in colour and a
            // uniform clear cell passes both tests.
            if (clear) cell.kind = Kind::Clear;
            else if (same) cell = {Kind::Plain, glm::vec4(first) / 255.0f};
        }
    return cells;
}

}  // namespace medley
