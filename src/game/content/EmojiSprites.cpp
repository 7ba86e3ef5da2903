/*
 * Paints the emoji faces, marks and sparkles in code. Each helper lays shapes in a unit square
 * with y pointing up, later shapes covering earlier ones, and Paint turns the result into a named
 * sprite. The public getters keep the sprites in function-local statics, so painting happens on
 * the first call and later calls return the same objects.
 */
#include "game/content/EmojiSprites.h"

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Sprite.h"
#include "game/content/IconPainter.h"
#include "game/content/Palette.h"

namespace medley {

namespace {
using V = glm::vec2;
constexpr int kPixels = 128;
// Discs reach 0.5 + 0.44 = 0.94 and the star's top tip 0.48 + 0.46 = 0.94, which leaves 0.06 of
// the square free for this rim. Shapes that grow past that may lose their outline at the edge.
constexpr float kRim = 0.04f;
// These colours are borrowed from the game's palette, so changing one there repaints the emojis as
// well.
constexpr glm::vec4 kFace = Palette::coin;
constexpr glm::vec4 kGood = Palette::opponentB;
constexpr glm::vec4 kBad = Palette::track;
constexpr glm::vec4 kInk = Palette::outline;
constexpr glm::vec4 kWhite = Palette::board;

// An arc of the circle about centre, from one angle to the other (degrees, counter-clockwise).
std::vector<V> Arc(V centre, float radius, float from, float to) {
    std::vector<V> points;
    // Eleven points give ten equal steps with both ends included: 180 to 360 yields 180, 198, 216
    // and so on up to 360.
    for (int i = 0; i <= 10; ++i) {
        const float a = glm::radians(from + (to - from) * static_cast<float>(i) / 10.0f);
        points.push_back(centre + radius * V{std::cos(a), std::sin(a)});
    }
    return points;
}

IconPainter Face(glm::vec4 colour) {
    IconPainter p(kPixels);
    p.Disc({0.5f, 0.5f}, 0.44f, colour);
    return p;
}

void Eyes(IconPainter& p) {
    p.Disc({0.36f, 0.60f}, 0.06f, kInk);
    p.Disc({0.64f, 0.60f}, 0.06f, kInk);
}

std::shared_ptr<const Sprite> Grin() {
    IconPainter p = Face(kFace);
    Eyes(p);
    // An open smile: a half disc of dark with a white row of teeth.
    std::vector<V> mouth = Arc({0.5f, 0.42f}, 0.22f, 180.0f, 360.0f);
    p.Polygon(mouth, kInk);
    // The teeth sit just under the mouth's flat edge at y 0.42. At y 0.38 the half disc is still
    // about 0.216 wide on each side of centre, so teeth of 0.18 a side stay inside it.
    p.Box({0.32f, 0.38f}, {0.68f, 0.42f}, 0.01f, kWhite);
    return p.Paint("emojiGrin", kRim, kInk);
}

std::shared_ptr<const Sprite> Tick() {
    IconPainter p = Face(kGood);
    p.Stroke({{0.28f, 0.50f}, {0.44f, 0.33f}, {0.73f, 0.68f}}, 0.10f, kWhite);
    return p.Paint("emojiTick", kRim, kInk);
}

std::shared_ptr<const Sprite> Star() {
    IconPainter p(kPixels);
    std::vector<V> star;
    for (int i = 0; i < 10; ++i) {
        const float a = glm::radians(90.0f + 36.0f * static_cast<float>(i));
        // Even points are tips and odd ones notches, 36 degrees apart: point 0 is the top tip at
        // (0.5, 0.94), point 1 a notch at 126 degrees.
        const float r = i % 2 == 0 ? 0.46f : 0.20f;
        star.push_back(V{0.5f, 0.48f} + r * V{std::cos(a), std::sin(a)});
    }
    p.Polygon(star, kFace);
    return p.Paint("emojiStar", kRim, kInk);
}

std::shared_ptr<const Sprite> Frown() {
    IconPainter p = Face(kFace);
    Eyes(p);
    // The arc is the top of a circle centred below the mouth, so it peaks at y 0.38 in the middle
    // and drops to about 0.33 at the corners.
    p.Stroke(Arc({0.5f, 0.18f}, 0.20f, 50.0f, 130.0f), 0.06f, kInk);
    // A tear under one eye, in the water's blue.
    p.Disc({0.30f, 0.46f}, 0.05f, Palette::water);
    return p.Paint("emojiFrown", kRim, kInk);
}

std::shared_ptr<const Sprite> Cross() {
    IconPainter p = Face(kBad);
    p.Stroke({{0.32f, 0.32f}, {0.68f, 0.68f}}, 0.10f, kWhite);
    p.Stroke({{0.32f, 0.68f}, {0.68f, 0.32f}}, 0.10f, kWhite);
    return p.Paint("emojiCross", kRim, kInk);
}

std::shared_ptr<const Sprite> Dizzy() {
    IconPainter p = Face(kBad);
    // The crosses are centred at y 0.60, where Eyes would put its discs, so they replace that
    // call.
    for (const float x : {0.36f, 0.64f}) {
        p.Stroke({{x - 0.06f, 0.54f}, {x + 0.06f, 0.66f}}, 0.04f, kInk);
        p.Stroke({{x - 0.06f, 0.66f}, {x + 0.06f, 0.54f}}, 0.04f, kInk);
    }
    p.Stroke({{0.36f, 0.32f}, {0.64f, 0.32f}}, 0.05f, kInk);
    return p.Paint("emojiDizzy", kRim, kInk);
}

std::shared_ptr<const Sprite> Sparkle(float reach) {
    IconPainter p(64);
    // The waist points lie close to the centre, which makes the sides curve in: a reach of 0.48
    // puts the tips at 0.98 and 0.02 but the waists only about 0.106 off centre.
    const float w = reach * 0.22f;
    p.Polygon({{0.5f, 0.5f + reach}, {0.5f + w, 0.5f + w}, {0.5f + reach, 0.5f}, {0.5f + w, 0.5f - w},
               {0.5f, 0.5f - reach}, {0.5f - w, 0.5f - w}, {0.5f - reach, 0.5f}, {0.5f - w, 0.5f + w}},
              kWhite);
    return p.Paint("sparkle" + std::to_string(static_cast<int>(reach * 100.0f)), 0.0f, {});
}
}  // namespace

// FeedbackContent makes one burst for each entry, so a sprite added here gets its own effect
// there.
const std::vector<std::shared_ptr<const Sprite>>& EmojiSprites::Good() {
    static const std::vector<std::shared_ptr<const Sprite>> sprites{Grin(), Tick(), Star()};
    return sprites;
}

const std::vector<std::shared_ptr<const Sprite>>& EmojiSprites::Bad() {
    static const std::vector<std::shared_ptr<const Sprite>> sprites{Frown(), Cross(), Dizzy()};
    return sprites;
}

const std::shared_ptr<const Sprite>& EmojiSprites::Warning() {
    static const std::shared_ptr<const Sprite> sprite = IconPainter(kPixels)
                                                            .Disc({0.5f, 0.5f}, 0.44f, kBad)
                                                            .Stroke({{0.5f, 0.74f}, {0.5f, 0.44f}}, 0.11f, kWhite)
                                                            .Disc({0.5f, 0.27f}, 0.065f, kWhite)
                                                            .Paint("warning", kRim, kInk);
    return sprite;
}

const std::vector<std::shared_ptr<const Sprite>>& EmojiSprites::Sparkles() {
    static const std::vector<std::shared_ptr<const Sprite>> sprites{Sparkle(0.2f), Sparkle(0.34f), Sparkle(0.48f)};
    return sprites;
}

}  // namespace medley
