/*
 * Draws one small picture for a player state from discs, strokes, boxes and polygons, and hands it
 * out as a shared sprite. The drawing functions work in a unit square with y growing upwards, so
 * they do not depend on the pixel size. A request picks its drawing by state, runs it on a fresh
 * painter, has the result rimmed and named, and keeps the sprite in a static local, so later
 * requests for that state get the same one. Shapes added later cover earlier ones, so the order of
 * calls within a drawing matters.
 */
#include "game/content/StateIcons.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "game/content/IconPainter.h"
#include "game/content/Palette.h"

namespace medley {

namespace {
using V = glm::vec2;
constexpr glm::vec4 kInk = Palette::board;
constexpr float kRim = 0.045f;

// The limbs start at the ends of the trunk stroke, arms near (0.56, 0.64) and legs near (0.47,
// 0.43). Move those points together, or the figure comes apart at the joints.
void Runner(IconPainter& p) {
    p.Disc({0.63f, 0.83f}, 0.095f, kInk);
    p.Stroke({{0.57f, 0.67f}, {0.47f, 0.43f}}, 0.13f, kInk);
    p.Stroke({{0.56f, 0.64f}, {0.69f, 0.53f}, {0.82f, 0.62f}}, 0.08f, kInk);
    p.Stroke({{0.54f, 0.63f}, {0.40f, 0.58f}, {0.30f, 0.47f}}, 0.08f, kInk);
    p.Stroke({{0.47f, 0.43f}, {0.63f, 0.30f}, {0.62f, 0.10f}}, 0.10f, kInk);
    p.Stroke({{0.46f, 0.43f}, {0.34f, 0.28f}, {0.17f, 0.25f}}, 0.10f, kInk);
}

void Hurdle(IconPainter& p) {
    for (const float x : {0.24f, 0.76f}) {
        p.Stroke({{x, 0.66f}, {x, 0.20f}}, 0.075f, kInk);
        p.Stroke({{x - 0.13f, 0.18f}, {x + 0.13f, 0.18f}}, 0.07f, kInk);
    }
    p.Box({0.08f, 0.60f}, {0.92f, 0.80f}, 0.03f, kInk);
    // The bar's stripes, as on the track.
    for (const float x : {0.32f, 0.60f}) p.Box({x, 0.60f}, {x + 0.09f, 0.80f}, 0.0f, Palette::outline);
}

// Samples two full waves between x = 0.1 and x = 0.9: the span of 0.8 times 2.5 is 2 periods.
// Sixteen steps give eight to a period, so crests and troughs are hit exactly, as at i = 2, where
// x = 0.2 and the sine is 1.
std::vector<V> Wave(float y, float amplitude) {
    std::vector<V> points;
    for (int i = 0; i <= 16; ++i) {
        const float x = 0.1f + 0.8f * static_cast<float>(i) / 16.0f;
        points.push_back({x, y + amplitude * std::sin((x - 0.1f) * 2.5f * 6.2831853f)});
    }
    return points;
}

// A jump's path: an arc from `from` to `to` rising `height` above them, its head where it lands.
void Arrow(IconPainter& p, V from, V to, float height, float width) {
    std::vector<V> arc;
    for (int i = 0; i <= 12; ++i) {
        const float k = static_cast<float>(i) / 12.0f;
        // The factor 4k(1 - k) is 0 at both ends and 1 halfway, so `height` is the rise over the
        // midpoint of the straight line.
        arc.push_back(glm::mix(from, to, k) + V{0.0f, height * 4.0f * k * (1.0f - k)});
    }
    const V along = glm::normalize(arc.back() - arc[arc.size() - 2]);
    const V across{-along.y, along.x};
    const V tip = arc.back() + along * 0.06f;
    // The shaft stops short so that its end hides under the head. At width 0.055 the head is 0.132
    // long and the shaft ends 0.12 behind the tip, just inside it. Direction and tip must be taken
    // before this point moves.
    arc.back() -= along * 0.06f;
    p.Stroke(arc, width, kInk);
    const float head = width * 1.6f;
    p.Polygon({tip, tip - along * head * 1.5f + across * head, tip - along * head * 1.5f - across * head}, kInk);
}

void Swimmer(IconPainter& p) {
    p.Disc({0.66f, 0.64f}, 0.095f, kInk);
    p.Stroke({{0.22f, 0.50f}, {0.32f, 0.74f}, {0.50f, 0.80f}}, 0.08f, kInk);
    // Painted after the arm, so the upper wave covers the hand at (0.22, 0.50) and it seems to dip
    // into the water.
    p.Stroke(Wave(0.44f, 0.05f), 0.085f, Palette::water);
    p.Stroke(Wave(0.22f, 0.05f), 0.085f, Palette::water);
}

// Side on, nose up as in an ollie.
void Skateboard(IconPainter& p) {
    // Tilted about the picture's middle, then nudged so the board, its tails and wheels included,
    // sits centred with room for the rim on every side.
    const float tilt = glm::radians(10.0f);
    // A positive tilt lifts the right-hand end: (0.80, 0.50) lands at about (0.81, 0.60), while
    // (0.20, 0.50) lands at about (0.22, 0.50).
    const auto at = [&](V q) {
        const V d = q - V{0.5f, 0.5f};
        return V{0.517f, 0.55f} + V{d.x * std::cos(tilt) - d.y * std::sin(tilt), d.x * std::sin(tilt) + d.y * std::cos(tilt)};
    };
    p.Stroke({at({0.12f, 0.60f}), at({0.20f, 0.50f}), at({0.80f, 0.50f}), at({0.88f, 0.60f})}, 0.10f, kInk);
    for (const float x : {0.30f, 0.70f}) {
        p.Stroke({at({x - 0.05f, 0.46f}), at({x, 0.36f}), at({x + 0.05f, 0.46f})}, 0.05f, kInk);
        p.Disc(at({x, 0.30f}), 0.075f, kInk);
    }
}

void VaultBox(IconPainter& p) {
    p.Polygon({{0.16f, 0.10f}, {0.84f, 0.10f}, {0.74f, 0.56f}, {0.26f, 0.56f}}, Palette::vault);
    // The box's stacked sections.
    for (const float y : {0.25f, 0.40f}) {
        // Follows the box's sloping side, which goes from x = 0.16 at y = 0.10 to 0.26 at y =
        // 0.56. At y = 0.25 this gives about 0.193, and the extra 0.03 below keeps the line's ends
        // inside the box.
        const float inset = 0.16f + (y - 0.10f) / 0.46f * 0.10f;
        p.Stroke({{inset + 0.03f, y}, {1.0f - inset - 0.03f, y}}, 0.035f, Palette::outline);
    }
    p.Box({0.23f, 0.55f}, {0.77f, 0.68f}, 0.05f, kInk);
    Arrow(p, {0.08f, 0.62f}, {0.90f, 0.66f}, 0.30f, 0.055f);
}

void LongJump(IconPainter& p) {
    p.Box({0.40f, 0.08f}, {0.95f, 0.24f}, 0.06f, Palette::sand);
    p.Box({0.05f, 0.10f}, {0.25f, 0.17f}, 0.0f, kInk);
    Arrow(p, {0.14f, 0.28f}, {0.78f, 0.26f}, 0.42f, 0.07f);
}
}  // namespace

std::shared_ptr<const Sprite> StateIcons::For(PlayerState state) {
    static const auto paint = [](const char* name, void (*draw)(IconPainter&)) {
        IconPainter p(kPixels);
        draw(p);
        return p.Paint(std::string("icon_") + name, kRim, Palette::outline);
    };
    switch (state) {
        case PlayerState::jumpingObstacle: {
            static const auto icon = paint("hurdle", Hurdle);
            return icon;
        }
        case PlayerState::jumpingInAir: {
            static const auto icon = paint("longJump", LongJump);
            return icon;
        }
        case PlayerState::swimming: {
            static const auto icon = paint("swim", Swimmer);
            return icon;
        }
        case PlayerState::skateBoard: {
            static const auto icon = paint("skate", Skateboard);
            return icon;
        }
        case PlayerState::gymnastics: {
            static const auto icon = paint("vault", VaultBox);
            return icon;
        }
        default: {
            static const auto icon = paint("run", Runner);
            return icon;
        }
    }
}

}  // namespace medley
