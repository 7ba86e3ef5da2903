/*
 * Computes a rectangle's size, position and corners on demand from its anchors, pivot, sizeDelta
 * and the chain of parent rectangles, caching none of them. Setters that reshape the rectangle go
 * through KeepAnchored, which records anchored positions, applies the change and writes the
 * positions back to the transforms. Reading an anchored position goes the other way, subtracting
 * the anchor reference point from localPosition. Screen queries map through the transform's world
 * matrix or its inverse.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/FiniteCheck.h"

namespace medley {

namespace {

// Goes depth first and lists each rectangle before those below it, the order KeepAnchored relies
// on when it restores them.
void CollectBelow(const Transform& t, std::vector<std::pair<RectTransform*, glm::vec2>>& out) {
    for (Transform* child : t.children()) {
        // A plain object in between cuts the chain: nothing below it is laid out in this rectangle.
        RectTransform* rect = child->gameObject().GetComponent<RectTransform>();
        if (!rect) continue;
        out.emplace_back(rect, rect->anchoredPosition());
        CollectBelow(*child, out);
    }
}

}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return object.AddComponent<RectTransform>();
}

RectTransform& RectTransform::Create(Scene& scene, std::string name, Transform* parent, bool active) {
    GameObject& object = scene.CreateObject(std::move(name), parent, active);
    RectTransform& rect = object.AddComponent<RectTransform>();
    // Puts the pivot on its anchor reference point, which with the default anchors is the centre
    // of the parent's rectangle.
    rect.SetAnchoredPosition(glm::vec2(0.0f));
    return rect;
}

const RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return glm::vec2(0.0f);
    const UiRect p = parent->Rect();
    // The pivot picks the point between the anchors: with anchors 0 and 1, pivot 0.5 and a parent
    // spanning -100 to 100, x is -100 + 200 * 0.5 = 0.
    return p.min + p.size * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

template <class Change>
void RectTransform::KeepAnchored(Change change) {
    // Positions must be read before change() runs, since they are derived from the very anchors,
    // pivot and size it alters.
    std::vector<std::pair<RectTransform*, glm::vec2>> kept{{this, anchoredPosition()}};
    CollectBelow(transform(), kept);
    change();
    // Parents first: a child's anchored position is measured in its parent's new rectangle.
    for (auto& [rect, position] : kept) rect->SetAnchoredPosition(position);
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) { SetAnchors(anchor, anchorMax_); }

void RectTransform::SetAnchorMax(glm::vec2 anchor) { SetAnchors(anchorMin_, anchor); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (!AcceptFinite(*this, "anchorMin", min) || !AcceptFinite(*this, "anchorMax", max)) return;
    KeepAnchored([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    if (!AcceptFinite(*this, "pivot", pivot)) return;
    KeepAnchored([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    if (!AcceptFinite(*this, "sizeDelta", sizeDelta)) return;
    // An equal size skips collecting and rewriting the whole subtree.
    if (sizeDelta == sizeDelta_) return;
    KeepAnchored([&] { sizeDelta_ = sizeDelta; });
}

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(transform().localPosition()) - AnchorReference(); }

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    if (!AcceptFinite(*this, "anchoredPosition", position)) return;
    const glm::vec2 local = position + AnchorReference();
    // Layout works in x and y only, so the local z is carried over.
    transform().SetLocalPosition({local.x, local.y, transform().localPosition().z});
}

glm::vec2 RectTransform::size() const {
    const RectTransform* parent = ParentRect();
    // Recurses upwards until an object has no rectangle directly above it; that counts as a parent
    // of size zero, which leaves just sizeDelta.
    return SizeIn(parent ? parent->size() : glm::vec2(0.0f));
}

void RectTransform::SetSize(glm::vec2 size) {
    if (!AcceptFinite(*this, "size", size)) return;
    const RectTransform* parent = ParentRect();
    const glm::vec2 parentSize = parent ? parent->size() : glm::vec2(0.0f);
    // Solves SizeIn for sizeDelta: a width of 150 in a 200 wide parent with anchors 0 and 1 needs
    // 150 - 200 = -50.
    SetSizeDelta(size - parentSize * (anchorMax_ - anchorMin_));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    glm::vec2 s = this->size();
    s[axis == Axis::Horizontal ? 0 : 1] = size;
    SetSize(s);
}

UiRect RectTransform::Rect() const {
    const glm::vec2 s = size();
    // The pivot sits at the local origin: size 100 with pivot 0.25 spans -25 to 75.
    return {-pivot_ * s, s};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    const UiRect r = Rect();
    const glm::vec2 lo = r.min, hi = r.max();
    const glm::mat4 m = transform().localToWorldMatrix();
    auto world = [&m](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {world(lo.x, lo.y), world(lo.x, hi.y), world(hi.x, hi.y), world(hi.x, lo.y)};
}

UiRect RectTransform::ScreenRect() const {
    const auto corners = WorldCorners();
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return {lo, hi - lo};
}

glm::vec2 RectTransform::screenPosition() const { return glm::vec2(transform().position()); }

void RectTransform::SetScreenPosition(glm::vec2 pixels) {
    if (!AcceptFinite(*this, "screen position", pixels)) return;
    transform().SetPosition({pixels.x, pixels.y, transform().position().z});
}

std::optional<glm::vec2> RectTransform::ScreenToLocalPoint(glm::vec2 screen) const {
    return LocalPointUnder(transform().localToWorldMatrix(), screen);
}

std::optional<glm::vec2> RectTransform::LocalPointUnder(const glm::mat4& m, glm::vec2 screen) {
    // The screen is looked at straight down z, so only the matrix's x/y part matters.
    const glm::mat2 axes{glm::vec2(m[0]), glm::vec2(m[1])};
    const float det = glm::determinant(axes);
    // Written as a negated greater-than so that a NaN determinant is refused along with one near
    // zero.
    if (!(std::abs(det) > 1e-12f)) return std::nullopt;
    return glm::inverse(axes) * (screen - glm::vec2(m[3]));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    const auto local = ScreenToLocalPoint(screen);
    // A collapsed rectangle yields no local point and so contains nothing.
    return local && Rect().Contains(*local);
}

}  // namespace medley
