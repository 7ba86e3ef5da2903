/*
 * Feeds small scenes of rectangles to UiBatches and checks that the batched draws give the same
 * picture as painting every quad in order, with the expected number of draws and vertices. Paint
 * is a tiny software rasteriser used for both pictures: Drawn fills wanted from the quads as they
 * are added and drawn from the finished batches. A frame is Clear, then NextItem before each
 * item's Add calls, then Finish, after which draws and vertices can be read.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "app/render/UiBatches.h"

namespace medley {
namespace {

constexpr int kSide = 24;
using Picture = std::array<glm::vec4, kSide * kSide>;
using State = UiBatches::State;

const State kOpaque{0, true, false, false};
const State kBlended{0, true, true, false};
const State kPicture{7, true, true, false};  // colours stand in for what the texture would give

// A rectangle from lo to hi in pixels of the 24 x 24 picture. Corners must be whole numbers for
// the sampling in Paint to hold.
struct Quad {
    State state;
    glm::vec2 lo, hi;
    glm::vec4 colour;
    bool textured = false;
};
// Quads of one item each, back to front, except where a scene groups several into one item.
using Scene = std::vector<std::vector<Quad>>;

// Two triangles sharing the diagonal from lo to hi. Flat quads carry a uv of -1 and textured ones
// a uv inside the texture, which is how the vertices tell them apart.
std::array<UiVertex, 6> Triangles(const Quad& q) {
    const glm::vec2 uv = q.textured ? glm::vec2(0.5f) : glm::vec2(-1.0f);
    const UiVertex c0{q.lo, uv, q.colour}, c1{{q.lo.x, q.hi.y}, uv, q.colour}, c2{q.hi, uv, q.colour},
        c3{{q.hi.x, q.lo.y}, uv, q.colour};
    return {c0, c1, c2, c0, c2, c3};
}

// The point is inside when it lies on the same side of all three edges; accepting both signs makes
// the winding irrelevant.
bool Inside(glm::vec2 p, const UiVertex* t) {
    const auto edge = [&](glm::vec2 a, glm::vec2 b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    const float e0 = edge(t[0].position, t[1].position), e1 = edge(t[1].position, t[2].position),
                e2 = edge(t[2].position, t[0].position);
    return (e0 > 0 && e1 > 0 && e2 > 0) || (e0 < 0 && e1 < 0 && e2 < 0);
}

// Quads have whole corners and pixels are sampled a little off their centres, so no sample falls
// on a triangle's edge and each is inside exactly one of a quad's two triangles.
void Paint(Picture& picture, const State& state, const UiVertex* vertices, size_t count) {
    for (size_t t = 0; t + 2 < count; t += 3)
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                if (!Inside(glm::vec2(x, y) + glm::vec2(0.511f, 0.523f), vertices + t)) continue;
                glm::vec4& dst = picture[static_cast<size_t>(y * kSide + x)];
                // One vertex gives the colour of the whole triangle, as each quad has a single
                // colour.
                const glm::vec4 src = vertices[t].color;
                // Glass over red gives (0.5, 0.5, 0.5) + (0.5, 0, 0) = (1, 0.5, 0.5) with alpha
                // 0.5 + 0.5 = 1. Without blending the source replaces what was there, which is why
                // an opaque quad can hide others.
                dst = state.blend ? glm::vec4(glm::vec3(src) * src.w, src.w) + dst * (1.0f - src.w) : src;
            }
}

struct Result {
    Picture wanted{}, drawn{};
    size_t draws = 0, vertices = 0;
};

Result Drawn(const Scene& scene) {
    Result r;
    UiBatches batches;
    for (int frame = 0; frame < 2; ++frame) {  // the second frame reuses the first one's batches
        batches.Clear();
        for (const std::vector<Quad>& item : scene) {
            batches.NextItem();
            for (const Quad& q : item) {
                const auto v = Triangles(q);
                batches.Add(q.state, v.data(), v.size());
                // Painted in the first frame only: blending the glass in twice would change the
                // wanted picture.
                if (frame == 0) Paint(r.wanted, q.state, v.data(), v.size());
            }
        }
        batches.Finish();
    }
    // Each draw is a run of count vertices starting at first in the shared vertex list, and the
    // draws are painted in the order given.
    for (const UiBatches::Draw& d : batches.draws())
        Paint(r.drawn, d.state, batches.vertices().data() + d.first, static_cast<size_t>(d.count));
    r.draws = batches.draws().size();
    r.vertices = batches.vertices().size();
    return r;
}

const glm::vec4 kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlue(0, 0, 1, 1), kGlass(1, 1, 1, 0.5f);

TEST(UiBatches, DrawsTheSamePictureInFewerDrawsWithLessHiddenWork) {
    struct Case {
        const char* name;
        Scene scene;
        size_t draws, vertices;
    };
    // Vertices count six per rectangle. In the overlapping case blue cuts a corner off red,
    // leaving two pieces: 2 + 1 + 1 = 4 rectangles, 24 vertices. A hole in the middle of a glass
    // leaves four pieces, plus the cover makes 30. Pictures are never cut, only dropped when
    // wholly hidden. In the last case the glass falls into five pieces around the two red cells,
    // and with the three cells that is 8 rectangles; both reds share a draw.
    const Case cases[] = {
        {"apart, so the two of one state share a draw",
         {{{kOpaque, {0, 0}, {4, 4}, kRed}}, {{kPicture, {6, 0}, {10, 4}, kGlass, true}}, {{kOpaque, {12, 0}, {16, 4}, kBlue}}},
         2, 18},
        {"overlapping, so the order holds",
         {{{kOpaque, {0, 0}, {8, 8}, kRed}}, {{kPicture, {4, 4}, {12, 12}, kGlass, true}}, {{kOpaque, {6, 6}, {14, 14}, kBlue}}},
         3, 24},
        {"a later opaque rectangle hides part of a flat one: the rest is drawn",
         {{{kBlended, {0, 0}, {20, 20}, kGlass}}, {{kOpaque, {5, 5}, {15, 15}, kGreen}}},
         2, 30},
        {"a flat rectangle hidden whole is not drawn",
         {{{kOpaque, {2, 2}, {6, 6}, kRed}}, {{kOpaque, {0, 0}, {20, 20}, kBlue}}},
         1, 6},
        {"a picture hidden whole is not drawn, one only partly hidden is",
         {{{kPicture, {2, 2}, {6, 6}, kGlass, true}, {kPicture, {10, 10}, {22, 14}, kGlass, true}},
          {{kOpaque, {0, 0}, {20, 20}, kBlue}}},
         2, 12},
        {"an opaque rectangle hides only what comes before it",
         {{{kOpaque, {0, 0}, {20, 20}, kBlue}}, {{kBlended, {4, 4}, {8, 8}, kGlass}}},
         2, 12},
        {"a button: the shadow shows only below the face",
         {{{kOpaque, {2, 0}, {18, 8}, kRed}}, {{kOpaque, {2, 2}, {18, 16}, kGreen}}, {{kPicture, {4, 4}, {16, 14}, kGlass, true}}},
         2, 18},
        {"the cells of one item, the opaque one covering the glass under it in another",
         {{{kBlended, {0, 0}, {24, 24}, kGlass}},
          {{kOpaque, {2, 2}, {10, 10}, kRed}, {kPicture, {10, 2}, {14, 10}, kGlass, true}, {kOpaque, {14, 2}, {22, 10}, kRed}}},
         3, 6 * 8},
    };
    for (const Case& c : cases) {
        const Result r = Drawn(c.scene);
        // Exact comparison works because the colours are 0 or 1 and the only partial alpha is 0.5,
        // so the blending here has no rounding.
        EXPECT_EQ(r.drawn, r.wanted) << c.name;
        EXPECT_EQ(r.draws, c.draws) << c.name;
        EXPECT_EQ(r.vertices, c.vertices) << c.name;
    }
}

}  // namespace
}  // namespace medley
