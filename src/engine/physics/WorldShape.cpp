/*
 * Decides whether two world shapes overlap and computes the bounds used to rule pairs out
 * beforehand. ShapesOverlap and BoundsOf dispatch through visitors on the variant. Capsule pairs
 * and polylines both reduce to SegmentDistanceSquared against the summed radii, a capsule against
 * a box searches along the capsule's segment, and two boxes use separating axes. Distances stay
 * squared throughout, which avoids square roots.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace medley {

namespace {

constexpr float kParallel = 1e-6f;
// Enough thirds to pin a point on a track-sized segment far below a millimetre.
constexpr int kSearchSteps = 40;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Takes the point in the box's own frame; inside the box the result is 0. For half extents of 1,
// the point (2, 0.5, 3) lies (1, 0, 2) outside, giving 5.
float PointBoxDistanceSquared(const glm::vec3& local, const glm::vec3& half) {
    const glm::vec3 outside = glm::max(glm::abs(local) - half, glm::vec3(0.0f));
    return glm::dot(outside, outside);
}

bool CapsuleCapsule(const CapsuleShape& p, const CapsuleShape& q) {
    const float reach = p.radius + q.radius;
    return SegmentDistanceSquared(p.a, p.b, q.a, q.b) <= reach * reach;
}

bool CapsuleBox(const CapsuleShape& c, const BoxShape& box) {
    // The axes are unit and perpendicular, so the transpose is the inverse. In this frame the box
    // is centred on the origin and aligned with the axes.
    const glm::mat3 toLocal = glm::transpose(box.axes);
    const glm::vec3 a = toLocal * (c.a - box.center);
    const glm::vec3 ab = toLocal * (c.b - box.center) - a;
    const float reach = c.radius * c.radius;
    // The distance from a point sliding along the segment to a box is convex in the slide, so a
    // ternary search finds its least value.
    const auto dist = [&](float t) { return PointBoxDistanceSquared(a + ab * t, box.half); };
    // Testing the ends first settles many overlaps early and fully covers a capsule whose ends
    // coincide.
    if (dist(0.0f) <= reach || dist(1.0f) <= reach) return true;
    if (glm::dot(ab, ab) <= kParallel) return false;
    float lo = 0.0f, hi = 1.0f;
    for (int i = 0; i < kSearchSteps; ++i) {
        // Each round drops the outer third beside the larger distance, which cannot hold the only
        // minimum of a convex function. Forty rounds leave about 9e-8 of the segment.
        const float m1 = lo + (hi - lo) / 3.0f;
        const float m2 = hi - (hi - lo) / 3.0f;
        const float d1 = dist(m1), d2 = dist(m2);
        if (d1 <= reach || d2 <= reach) return true;
        if (d1 < d2) hi = m2;
        else lo = m1;
    }
    return dist(0.5f * (lo + hi)) <= reach;
}

// Separating axes: the three faces of each box and the nine edge-edge crossings.
bool BoxBox(const BoxShape& a, const BoxShape& b) {
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Expresses b's axes in a's frame, so the tests below need just r and the centre
            // offset t.
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            // The slack keeps near-parallel edges from making a zero cross axis look separating.
            absR[i][j] = std::fabs(r[i][j]) + kParallel;
        }
    const glm::vec3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    const glm::vec3& ea = a.half;
    const glm::vec3& eb = b.half;

    for (int i = 0; i < 3; ++i) {
        // Half the length of b's shadow on a's axis i. Aligned cubes of half extent 0.5 with
        // centres 1 apart touch: 1 is not greater than 0.5 + 0.5, so this axis does not separate
        // them.
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is a's axis i crossed with b's axis j, so neither of those two adds to the
            // shadows. It is not normalised, but its length scales both sides of the comparison
            // alike.
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

bool PolylinePolyline(const PolylineShape2D& p, const PolylineShape2D& q) {
    if (p.points.empty() || q.points.empty()) return false;
    const float reach = p.radius + q.radius;
    // Four points make three segments. A single point still makes one, whose end index is held at
    // the last point, so a disc goes through the same loop.
    const size_t pn = std::max<size_t>(p.points.size() - 1, 1);
    const size_t qn = std::max<size_t>(q.points.size() - 1, 1);
    for (size_t i = 0; i < pn; ++i) {
        const glm::vec3 p1(p.points[i], 0.0f), q1(p.points[std::min(i + 1, p.points.size() - 1)], 0.0f);
        for (size_t j = 0; j < qn; ++j) {
            const glm::vec3 p2(q.points[j], 0.0f), q2(q.points[std::min(j + 1, q.points.size() - 1)], 0.0f);
            if (SegmentDistanceSquared(p1, q1, p2, q2) <= reach * reach) return true;
        }
    }
    return false;
}

// The exact overloads win over the template. A new shape type without its own overload would still
// compile and report no overlap.
struct OverlapVisitor {
    bool operator()(const CapsuleShape& a, const CapsuleShape& b) const { return CapsuleCapsule(a, b); }
    bool operator()(const CapsuleShape& a, const BoxShape& b) const { return CapsuleBox(a, b); }
    bool operator()(const BoxShape& a, const CapsuleShape& b) const { return CapsuleBox(b, a); }
    bool operator()(const BoxShape& a, const BoxShape& b) const { return BoxBox(a, b); }
    bool operator()(const PolylineShape2D& a, const PolylineShape2D& b) const { return PolylinePolyline(a, b); }
    // Empty shapes and 2D against 3D.
    template <class A, class B> bool operator()(const A&, const B&) const { return false; }
};

struct BoundsVisitor {
    Bounds operator()(std::monostate) const { return {}; }
    Bounds operator()(const CapsuleShape& c) const {
        const glm::vec3 r(c.radius);
        return {glm::min(c.a, c.b) - r, glm::max(c.a, c.b) + r};
    }
    Bounds operator()(const BoxShape& b) const {
        // Sums how far each half extent reaches along the world axes. Half extents (2, 1, 1)
        // turned 45 degrees about z reach about 1.41 + 0.71 = 2.12 in x.
        const glm::vec3 extent = glm::abs(b.axes[0]) * b.half.x + glm::abs(b.axes[1]) * b.half.y +
                                 glm::abs(b.axes[2]) * b.half.z;
        return {b.center - extent, b.center + extent};
    }
    Bounds operator()(const PolylineShape2D& p) const {
        if (p.points.empty()) return {};
        glm::vec2 lo = p.points.front(), hi = p.points.front();
        for (const glm::vec2& q : p.points) {
            lo = glm::min(lo, q);
            hi = glm::max(hi, q);
        }
        return {glm::vec3(lo - glm::vec2(p.radius), 0.0f), glm::vec3(hi + glm::vec2(p.radius), 0.0f)};
    }
};

}  // namespace

// Finds the closest points at fractions s and t of the two segments. Point-like segments branch
// off first, so the divisions by a and e never meet a zero length.
float SegmentDistanceSquared(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2) {
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kParallel && e <= kParallel) return glm::dot(r, r);
    if (a <= kParallel) {
        t = Clamp01(f / e);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kParallel) {
            s = Clamp01(-c / a);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // The denominator is zero for parallel segments, where s can start at 0 and t is then
            // fitted to it.
            s = denom > 0.0f ? Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // When t leaves the segment it is pinned to that end and s is fitted again. From
            // (0,0,0)-(1,0,0) to (2,1,0)-(2,3,0), t comes out as -0.5 and becomes 0, s clamps to
            // 1, and the squared distance is 2.
            if (t < 0.0f) {
                t = 0.0f;
                s = Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp01((b - c) / a);
            }
        }
    }
    const glm::vec3 gap = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(gap, gap);
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) { return std::visit(OverlapVisitor{}, a, b); }

Bounds BoundsOf(const WorldShape& shape) { return std::visit(BoundsVisitor{}, shape); }

}  // namespace medley
