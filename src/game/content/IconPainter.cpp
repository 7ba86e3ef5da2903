/*
 * Turns a list of coloured shapes into straight-alpha RGBA bytes by measuring the signed distance
 * from every pixel centre to each shape. The chained calls only append to shapes_; Paint copies
 * the painter into a callback for the sprite, so shapes added afterwards do not show in it. When
 * the callback runs, Pixels asks each Shape for its distance, turns distances into coverage and
 * composites the rim first, then the shapes in list order.
 */
#include "game/content/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/ui/Sprite.h"

namespace medley {

namespace {
// The fraction along ab is clamped to 0..1, so past an end the distance runs to that end, which
// rounds strokes. Coinciding ends leave h at 0 instead of dividing by zero.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float h = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - a - ab * h);
}

// Shrinks the box by r, measures to that, then takes r off again to round the corners. At the
// centre of a box with half 0.5 and r 0.1, q is -0.4 and the result -0.5.
float RoundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float r) {
    const glm::vec2 q = glm::abs(p - centre) - half + r;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Straight alpha in, straight alpha out: `over` compositing of one coloured coverage.
void Over(glm::vec4& dst, glm::vec4 src, float coverage) {
    const float a = src.w * coverage;
    const float out = a + dst.w * (1.0f - a);
    // Leaves dst alone when nothing is visible, as the next step divides by out.
    if (out <= 0.0f) return;
    const glm::vec3 rgb = (glm::vec3(src) * a + glm::vec3(dst) * dst.w * (1.0f - a)) / out;
    dst = glm::vec4(rgb, out);
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

float IconPainter::Shape::Distance(glm::vec2 p) const {
    switch (kind) {
        case Kind::Disc: return glm::length(p - points[0]) - size;
        case Kind::Stroke: {
            float d = std::numeric_limits<float>::max();
            for (size_t i = 0; i + 1 < points.size(); ++i) d = std::min(d, SegmentDistance(p, points[i], points[i + 1]));
            // One point makes no segment, so the loop is skipped and the stroke is a dot.
            if (points.size() == 1) d = glm::length(p - points[0]);
            return d - size;
        }
        case Kind::Box: return RoundBox(p, (points[0] + points[1]) * 0.5f, (points[1] - points[0]) * 0.5f, size);
        case Kind::Frame: {
            const float outer = RoundBox(p, glm::vec2(0.5f), glm::vec2(0.5f), size);
            // Cuts out the middle: with extra 0.1, a point 0.3 deep has outer -0.3 and the second
            // term gives 0.2, so it lies outside.
            return std::max(outer, -(outer + extra));
        }
        case Kind::Polygon: {
            // Distance to the nearest edge, signed by the even-odd rule.
            float d = std::numeric_limits<float>::max();
            bool inside = false;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const glm::vec2 a = points[j], b = points[i];
                d = std::min(d, SegmentDistance(p, a, b));
                // An edge crossed to the right of p flips the side. The y test comes first because
                // it also rules out level edges, whose a.y - b.y would be a zero divisor.
                if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
            }
            return inside ? -d : d;
        }
    }
    return std::numeric_limits<float>::max();
}

IconPainter& IconPainter::Disc(glm::vec2 centre, float radius, glm::vec4 colour) {
    shapes_.push_back({Shape::Kind::Disc, {centre}, radius, 0.0f, colour});
    return *this;
}

IconPainter& IconPainter::Stroke(std::vector<glm::vec2> points, float width, glm::vec4 colour) {
    if (!points.empty()) shapes_.push_back({Shape::Kind::Stroke, std::move(points), width * 0.5f, 0.0f, colour});
    return *this;
}

IconPainter& IconPainter::Box(glm::vec2 min, glm::vec2 max, float cornerRadius, glm::vec4 colour) {
    // Caps the corner at half the shorter side: a 0.4 by 0.2 box asking for 0.3 gets 0.1.
    const float r = std::min(cornerRadius, std::min(max.x - min.x, max.y - min.y) * 0.5f);
    shapes_.push_back({Shape::Kind::Box, {glm::min(min, max), glm::max(min, max)}, r, 0.0f, colour});
    return *this;
}

IconPainter& IconPainter::Polygon(std::vector<glm::vec2> points, glm::vec4 colour) {
    if (points.size() >= 3) shapes_.push_back({Shape::Kind::Polygon, std::move(points), 0.0f, 0.0f, colour});
    return *this;
}

IconPainter& IconPainter::Frame(float width, float cornerRadius, glm::vec4 colour) {
    shapes_.push_back({Shape::Kind::Frame, {}, cornerRadius, width, colour});
    return *this;
}

std::shared_ptr<const Sprite> IconPainter::Paint(std::string name, float rim, glm::vec4 rimColour) const {
    // Painted when first drawn: a headless run never looks.
    const int n = std::max(pixels_, 1);
    // The callback holds its own copy because the painter may be a temporary in a call chain, gone
    // before the pixels are wanted.
    return std::make_shared<const Sprite>(std::move(name), glm::ivec2(n, n),
                                          [painter = *this, rim, rimColour] { return painter.Pixels(rim, rimColour); });
}

std::vector<std::uint8_t> IconPainter::Pixels(float rim, glm::vec4 rimColour) const {
    const int n = std::max(pixels_, 1);
    const float px = 1.0f / static_cast<float>(n);
    // Coverage of a pixel by a shape whose edge is d away (unit measures): a one-pixel ramp.
    const auto cover = [px](float d) { return std::clamp(0.5f - d / px, 0.0f, 1.0f); };
    std::vector<std::uint8_t> rgba(static_cast<size_t>(n) * static_cast<size_t>(n) * 4);
    // Kept per shape, since the rim needs the nearest of them all before the first shape is laid.
    std::vector<float> d(shapes_.size());
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Rows from the bottom up, as the unit square's y.
            const glm::vec2 p{(static_cast<float>(x) + 0.5f) * px, (static_cast<float>(y) + 0.5f) * px};
            float nearest = std::numeric_limits<float>::max();
            for (size_t i = 0; i < shapes_.size(); ++i) {
                d[i] = shapes_[i].Distance(p);
                nearest = std::min(nearest, d[i]);
            }
            glm::vec4 c{0.0f};
            // Lays the whole silhouette grown by rim; opaque shapes then hide its inside, leaving
            // a band around the union.
            if (rim > 0.0f) Over(c, rimColour, cover(nearest - rim));
            size_t closest = 0;
            for (size_t i = 0; i < shapes_.size(); ++i) {
                Over(c, shapes_[i].colour, cover(d[i]));
                if (d[i] < d[closest]) closest = i;
            }
            // Clear pixels take the colour of the edge next to them, so a filtered edge does not
            // darken towards black.
            if (c.w <= 0.0f && !shapes_.empty()) c = glm::vec4(glm::vec3(rim > 0.0f ? rimColour : shapes_[closest].colour), 0.0f);
            const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(n) + static_cast<size_t>(x)) * 4;
            rgba[at] = Byte(c.x);
            rgba[at + 1] = Byte(c.y);
            rgba[at + 2] = Byte(c.z);
            rgba[at + 3] = Byte(c.w);
        }
    }
    return rgba;
}

}  // namespace medley
