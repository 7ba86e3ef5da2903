#pragma once
#include <array>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace medley {

class GameObject;
class Scene;

// The UI rectangle of an object, laid out in its parent's rectangle by anchors, pivot and size.
// The object's Transform stays the one source of truth for where it is: the anchored position is
// read from and written to its localPosition, so moving the transform and moving the anchored
// position are the same thing. Under a Canvas, world positions are screen pixels (origin at the
// bottom left), so corners and screen rects need no camera.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    // The object's rectangle, added when it has none.
    static RectTransform& Of(GameObject& object);
    // A new UI object under parent, at its anchors.
    static RectTransform& Create(Scene& scene, std::string name, Transform* parent, bool active = true);

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    // These keep the anchored position of this rectangle and of every rectangle below it, so
    // children stay put relative to their own anchors when their parent's rectangle changes.
    void SetAnchorMin(glm::vec2 anchor);
    void SetAnchorMax(glm::vec2 anchor);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 pivot);
    void SetSizeDelta(glm::vec2 sizeDelta);

    // The pivot's offset from the anchor reference point, in the parent's units.
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);

    // The rectangle's size in its own local units (its parent's, before its own scale).
    glm::vec2 size() const;
    // The size it would have in a parent rectangle of that size.
    glm::vec2 SizeIn(glm::vec2 parentSize) const { return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_; }
    // Sizes that hold whatever the anchors: sizeDelta takes up the part the anchors do not give.
    void SetSize(glm::vec2 size);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local units, relative to the pivot.
    UiRect Rect() const;
    // World corners (screen pixels under a canvas): bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> WorldCorners() const;
    // The axis-aligned bounds of the world corners.
    UiRect ScreenRect() const;

    // The pivot in screen pixels; the setter keeps the transform's z.
    glm::vec2 screenPosition() const;
    void SetScreenPosition(glm::vec2 pixels);
    // The local point under a screen point, seen straight down the screen's z (empty when the
    // rectangle is squashed to a line, e.g. scaled to 0).
    std::optional<glm::vec2> ScreenToLocalPoint(glm::vec2 screen) const;
    // The same for any local-to-world matrix.
    static std::optional<glm::vec2> LocalPointUnder(const glm::mat4& localToWorld, glm::vec2 screen);
    bool ContainsScreenPoint(glm::vec2 screen) const;

private:
    const RectTransform* ParentRect() const;
    glm::vec2 AnchorReference() const;
    template <class Change> void KeepAnchored(Change change);

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
};

}  // namespace medley
