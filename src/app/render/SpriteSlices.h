#pragma once
#include <array>

#include <glm/glm.hpp>

namespace medley {

class Sprite;

// What each of a 9-sliced sprite's nine cells holds, read once from its pixels, so the painter
// can draw a cell of one colour as a flat rectangle (no texture fetch, no blending when opaque)
// and skip a clear one. A cell counts as plain or clear only when its neighbourhood out to
// kMargin texels is too: filtering at a cell's edge reaches into the next one.
class SpriteSlices {
public:
    enum class Kind { Textured, Plain, Clear };
    struct Cell {
        Kind kind = Kind::Textured;
        glm::vec4 colour{1.0f};  // a plain cell's, straight (not premultiplied), 0..1
    };
    // Texels beyond a cell's edge that must match it: a bilinear tap and a mip level's reach.
    static constexpr int kMargin = 2;

    // Columns left to right, rows bottom to top: cell i + 3 * j. All textured for a sprite
    // without pixels or border.
    static std::array<Cell, 9> Of(const Sprite& sprite);
};

}  // namespace medley
