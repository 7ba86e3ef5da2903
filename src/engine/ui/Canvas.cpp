/*
 * Sizes a root canvas to the screen and registers canvases with the UI system while they are
 * enabled. Awake centres a root's anchors and pivot, OnEnable lays it out before registering it,
 * and later Fit calls follow the screen. Nested canvases leave Fit early, so their own rectangle
 * settings stand.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/FiniteCheck.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace medley {

namespace {
std::string Pixels(glm::vec2 s) { return std::to_string(s.x) + " x " + std::to_string(s.y); }
}  // namespace

void Canvas::SetReferenceSize(glm::vec2 size) {
    if (!AcceptFinite(*this, "referenceSize", size)) return;
    // Fit divides by both components, so zero must never be stored.
    if (!(size.x > 0.0f && size.y > 0.0f)) {
        Log::Debug("Canvas on " + gameObject().name + ": reference size " + Pixels(size) + " is empty; ignored");
        return;
    }
    referenceSize_ = size;
    Fit();
}

UiRect Canvas::screenRect() const { return {glm::vec2(0.0f), screenSize_}; }

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

RectTransform* Canvas::rectTransform() const {
    // Looked up again only while the cached reference is empty.
    if (!rect_) rect_ = GetComponent<RectTransform>();
    return rect_.get();
}

void Canvas::Fit() {
    RectTransform* rect = rectTransform();
    if (!rect || !isRootCanvas()) return;
    const glm::vec2 screen = Screen::size();
    if (!(screen.x > 0.0f && screen.y > 0.0f && IsFiniteValue(screen))) {
        // Logs once per bad size instead of on every call; a good size resets the memory below.
        if (screen != reportedBadSize_)
            Log::Debug("Canvas on " + gameObject().name + ": screen size " + Pixels(screen) +
                       " is empty; keeping the last layout");
        reportedBadSize_ = screen;
        return;
    }
    reportedBadSize_ = glm::vec2(-1.0f);
    screenSize_ = screen;
    // The smaller ratio lets both axes fit: 1000 x 500 units on a 3000 x 1000 screen gives min(3,
    // 2) = 2, and a canvas 1500 x 500 units.
    scale_ = std::min(screen.x / referenceSize_.x, screen.y / referenceSize_.y);

    rect->SetSizeDelta(screen / scale_);
    const glm::vec4 inset = Screen::safeInsets() / scale_;
    for (const Ref<RectTransform>& area : safeAreas) {
        RectTransform* safe = area.get();
        if (!safe) continue;
        // Only when they differ: each keeps every rectangle below in place, which costs a walk.
        if (safe->anchorMin() != glm::vec2(0.0f) || safe->anchorMax() != glm::vec2(1.0f))
            safe->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
        if (safe->pivot() != glm::vec2(0.5f)) safe->SetPivot(glm::vec2(0.5f));
        // With stretched anchors a negative delta shrinks the area. Insets of 40 left and 0 right
        // make it 40 narrower and move its centre 20 right.
        safe->SetSizeDelta(-glm::vec2(inset.x + inset.z, inset.y + inset.w));
        safe->SetAnchoredPosition(glm::vec2(inset.x - inset.z, inset.y - inset.w) * 0.5f);
    }
    Transform& t = transform();
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetPosition(glm::vec3(screen * 0.5f, 0.0f));
    // Dividing out the parent's scale leaves a world scale of scale_.
    const glm::vec3 parentScale = t.parent() ? t.parent()->lossyScale() : glm::vec3(1.0f);
    t.SetLocalScale(glm::vec3(scale_) / parentScale);
}

void Canvas::Awake() {
    RectTransform& rect = RectTransform::Of(gameObject());
    rect_ = &rect;
    if (isRootCanvas()) {
        rect.SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
        rect.SetPivot(glm::vec2(0.5f));
    }
}

void Canvas::OnEnable() {
    Fit();
    scene().System<UiSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (auto* ui = scene().FindSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace medley
