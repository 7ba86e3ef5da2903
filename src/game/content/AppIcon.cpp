#include "game/content/AppIcon.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/ui/Sprite.h"
#include "game/content/IconPainter.h"
#include "game/content/Palette.h"

namespace medley {

namespace {
using V = glm::vec2;
// A maskable icon's safe circle is 0.4 of its size around the centre; the picture's parts fit it.
constexpr float kSafeShare = 0.8f;
constexpr float kHorizon = 0.58f;
constexpr float kCorner = 0.18f;

void Picture(IconPainter& p, float share) {
    // Everything that matters, scaled about the centre.
    const auto at = [share](V v) { return V{0.5f} + (v - V{0.5f}) * share; };
    p.Box({0.0f, at({0.0f, kHorizon}).y}, {1.0f, 1.0f}, 0.0f, Palette::skyTop);
    p.Box({0.0f, 0.0f}, {1.0f, at({0.0f, kHorizon}).y}, 0.0f, Palette::grass);
    // The track narrows to the horizon and runs off the bottom edge whatever the share.
    p.Polygon({{0.5f - 0.62f * share, 0.0f}, {0.5f + 0.62f * share, 0.0f}, at({0.56f, kHorizon}), at({0.44f, kHorizon})},
              Palette::track);
    for (const float lane : {-1.0f, 0.0f, 1.0f})
        p.Stroke({{0.5f + lane * 0.21f * share, 0.0f}, at({0.5f + lane * 0.02f, kHorizon})}, 0.025f * share,
                 Palette::laneLine);
    // A hurdle across the track: black posts, a white bar with its dark lower edge.
    for (const float x : {0.27f, 0.73f}) p.Stroke({at({x, 0.28f}), at({x, 0.46f})}, 0.045f * share, Palette::hurdlePost);
    p.Box(at({0.20f, 0.44f}), at({0.80f, 0.53f}), 0.02f * share, Palette::hurdleBar);
    p.Box(at({0.20f, 0.44f}), at({0.80f, 0.455f}), 0.0f, Palette::outline);
    // The coin over it, in its dark ring.
    p.Disc(at({0.5f, 0.76f}), 0.15f * share, Palette::outline);
    p.Disc(at({0.5f, 0.76f}), 0.12f * share, Palette::coin);
    p.Stroke({at({0.5f, 0.70f}), at({0.5f, 0.82f})}, 0.035f * share, Palette::vault);
}

// The alpha of a rounded square over the whole picture: one pixel of ramp at its edge.
std::vector<std::uint8_t> RoundCorners(std::vector<std::uint8_t> rgba, int n) {
    const float px = 1.0f / static_cast<float>(n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const V p{(static_cast<float>(x) + 0.5f) * px, (static_cast<float>(y) + 0.5f) * px};
            const V q = glm::abs(p - V{0.5f}) - V{0.5f - kCorner};
            const float d = glm::length(glm::max(q, V{0.0f})) + std::min(std::max(q.x, q.y), 0.0f) - kCorner;
            const float cover = std::clamp(0.5f - d / px, 0.0f, 1.0f);
            std::uint8_t& a = rgba[(static_cast<size_t>(y) * static_cast<size_t>(n) + static_cast<size_t>(x)) * 4 + 3];
            a = static_cast<std::uint8_t>(static_cast<float>(a) * cover + 0.5f);
        }
    return rgba;
}
}  // namespace

std::shared_ptr<const Sprite> AppIcon::Paint(int pixels, Shape shape) {
    const int n = std::max(pixels, 1);
    IconPainter p(n);
    if (shape == Shape::Maskable) {
        Picture(p, kSafeShare);
        return p.Paint("app-icon-maskable", 0.0f, Palette::outline);
    }
    Picture(p, 1.0f);
    return std::make_shared<const Sprite>("app-icon", glm::ivec2(n, n),
                                          RoundCorners(p.Paint("app-icon", 0.0f, Palette::outline)->pixels(), n));
}

}  // namespace medley
