/*
 * Flattens the live canvases into a back-to-front list of entries, then uses that list both to
 * find what lies under the pointer and to say what to draw. Collect starts a Walk at each canvas,
 * and Visit carries the matrix, parent size and group state down the tree. Raycast reads the
 * entries from the back of the list, DrawList from the front, so what is drawn on top is also hit
 * first. Input runs once a step: canvases are fitted, queued clicks run, then pointer changes go
 * through Press and Release, and a held pointer through Drag. pressed_ and dragged_ link these
 * calls.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace medley {

namespace {

// A graphic as the walk found it: where it is and what the groups above make of it.
struct Entry {
    Graphic* graphic;  // null for a particle effect
    const ParticleEffect* effect;
    UiRect rect;
    // Takes rect, which is in the object's own space with the pivot at the origin, to screen
    // space.
    glm::mat4 world;
    int sortOrder;
    float alpha;
    bool blocksRaycasts;
};

// A control with its own interactable flag, which Visit then narrows by the groups around it.
struct Control {
    const Selectable* selectable;
    bool interactable;
};

struct GroupState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;

    // Alphas multiply, so 0.5 inside 0.5 gives 0.25. The flags can only be switched off on the way
    // down: an inner group cannot undo what an outer one blocks.
    void Fold(const CanvasGroup& group) {
        alpha *= group.alpha();
        blocksRaycasts = blocksRaycasts && group.blocksRaycasts;
        interactable = interactable && group.interactable;
    }
};

// As Transform composes it; the walk builds world matrices from the top down instead of asking
// every object to walk up again.
glm::mat4 LocalMatrix(const Transform& t) {
    // Scale applies first, then rotation, then translation. It must agree with Transform, or the
    // walk's matrices would part from localToWorldMatrix, which Collect starts from.
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
}

// One canvas's tree, depth first.
struct Walk {
    int sortOrder;
    std::vector<Entry>& entries;
    // Null when the caller has no use for controls, as in Raycast.
    std::vector<Control>* controls;
    // Each object's particle effects, above those of the objects it is under.
    std::vector<const ParticleEffect*>& effects;

    // state is taken by value, so a group folded here reaches this object and its descendants but
    // not its siblings. canvasRoot is true only for the object Collect starts from, whose own
    // Canvas must not end the visit.
    void Visit(const GameObject& g, GroupState state, const glm::mat4& world, glm::vec2 parentSize, bool canvasRoot) {
        if (!g.activeInHierarchy() || g.IsDestroying()) return;
        // These marks show where this object's own additions begin, so they can be completed or
        // taken back once all its components are seen.
        const size_t firstEntry = entries.size();
        const size_t firstControl = controls ? controls->size() : 0;
        const RectTransform* rect = nullptr;
        const size_t firstEffect = effects.size();
        for (const auto& c : g.components()) {
            Component* component = c.get();
            // Every UI object has one; spare it the failing casts below.
            if (typeid(*component) == typeid(RectTransform)) {
                rect = static_cast<const RectTransform*>(component);
            } else if (auto* graphic = dynamic_cast<Graphic*>(component)) {
                // The rectangle, alpha and blocking flag are placeholders. The RectTransform or a
                // CanvasGroup may come later in the component list, so they are filled in after
                // the loop.
                if (graphic->enabled()) entries.push_back({graphic, nullptr, {}, world, sortOrder, 1.0f, true});
            } else if (auto* selectable = dynamic_cast<Selectable*>(component)) {
                if (controls && selectable->enabled()) controls->push_back({selectable, selectable->interactable});
            } else if (auto* group = dynamic_cast<CanvasGroup*>(component)) {
                if (group->enabled()) state.Fold(*group);
            } else if (auto* effect = dynamic_cast<ParticleEffect*>(component)) {
                if (effect->enabled()) effects.push_back(effect);
            } else if (!canvasRoot && dynamic_cast<Canvas*>(component)) {
                // A nested canvas draws its own tree (or, disabled, hides it).
                entries.resize(firstEntry);
                if (controls) controls->resize(firstControl);
                effects.resize(firstEffect);
                // Children are skipped too. A live nested canvas is in Collect's list on its own
                // account, so walking it here would list its graphics twice.
                return;
            }
        }
        const glm::vec2 size = rect ? rect->SizeIn(parentSize) : glm::vec2(0.0f);
        // Graphics wait for their object's rectangle (a graphic wakes with one).
        if (!rect) entries.resize(firstEntry);
        for (size_t i = firstEntry; i < entries.size(); ++i) {
            // With pivot (0.5, 0.5) and size 100 x 40 the rectangle starts at (-50, -20). Without
            // a RectTransform the entries were cut back to firstEntry, so this loop does not run
            // and rect is not read.
            entries[i].rect = {-rect->pivot() * size, size};
            entries[i].alpha = state.alpha;
            entries[i].blocksRaycasts = state.blocksRaycasts;
        }
        // Particles need no rectangle: they are drawn where they fly.
        for (size_t i = firstEffect; i < effects.size(); ++i)
            entries.push_back({nullptr, effects[i], {}, world, sortOrder, state.alpha, false});
        // The effects are in entries now; the shared scratch list goes back to its earlier length
        // before the children use it.
        effects.resize(firstEffect);
        if (controls)
            for (size_t i = firstControl; i < controls->size(); ++i)
                (*controls)[i].interactable = (*controls)[i].interactable && state.interactable;
        // Children come after this object's own entries, which puts them in front. An object
        // without a rectangle passes them a parent size of zero.
        for (const Transform* child : g.transform().children())
            Visit(child->gameObject(), state, world * LocalMatrix(*child), size, false);
    }
};

void Collect(const std::vector<Canvas*>& canvases, std::vector<Entry>& entries, std::vector<Control>* controls,
             std::vector<const ParticleEffect*>& effects) {
    for (const Canvas* canvas : canvases) {
        const GameObject& g = canvas->gameObject();
        // Group settings from above a nested canvas still reach into it.
        GroupState state;
        // Stays zero for a canvas with no parent, or whose parent has no RectTransform.
        glm::vec2 parentSize(0.0f);
        if (const Transform* parent = g.transform().parent()) {
            if (const auto* parentRect = parent->gameObject().GetComponent<RectTransform>())
                parentSize = parentRect->size();
            for (const Transform* t = parent; t; t = t->parent())
                for (const auto& c : t->gameObject().components())
                    if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->enabled())
                        state.Fold(*group);
        }
        Walk walk{canvas->sortOrder, entries, controls, effects};
        // Only the starting matrix is asked of Transform; Visit multiplies the rest on from it.
        walk.Visit(g, state, g.transform().localToWorldMatrix(), parentSize, true);
    }
}

// Starts at the object itself, so a label inside a button finds the button. Disabled controls are
// passed over in favour of one further up, but one that is merely not interactable is returned.
Selectable* NearestSelectable(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

glm::vec2 Project(const glm::mat4& m, float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0.0f, 1.0f)); }

// The corner order is the one UiDrawItem promises: bottom-left, top-left, top-right, bottom-right.
// Each corner is projected by itself, so rotation is kept.
std::array<glm::vec2, 4> Quad(const glm::mat4& m, const UiRect& r) {
    const glm::vec2 lo = r.min, hi = r.max();
    return {Project(m, lo.x, lo.y), Project(m, lo.x, hi.y), Project(m, hi.x, hi.y), Project(m, hi.x, lo.y)};
}

// Cuts an image's rectangle to what it shows; false when it shows nothing.
bool ImageArea(const Image& image, UiRect& area, glm::vec2& uvMin, glm::vec2& uvMax) {
    const auto& sprite = image.sprite();
    // The checks keep the aspect divisions below away from zero.
    if (image.preserveAspect && sprite && sprite->size().x > 0 && sprite->size().y > 0 && area.size.y != 0.0f) {
        const float spriteAspect = static_cast<float>(sprite->size().x) / static_cast<float>(sprite->size().y);
        // A wider area keeps its height, any other its width. A square sprite in a 200 x 100 area
        // becomes 100 x 100, centred with 50 left free on either side.
        const glm::vec2 fitted = area.size.x / area.size.y > spriteAspect
                                     ? glm::vec2(area.size.y * spriteAspect, area.size.y)
                                     : glm::vec2(area.size.x, area.size.x / spriteAspect);
        area = {area.center() - fitted * 0.5f, fitted};
    }
    if (image.type != Image::Type::Filled) return true;
    const float f = image.fillAmount();
    if (f <= 0.0f) return false;
    // Left whole here, since a radial cut is not a rectangle.
    if (image.fillMethod == Image::FillMethod::Radial360) return true;
    const int axis = image.fillMethod == Image::FillMethod::Horizontal ? 0 : 1;
    const float full = area.size[axis];
    // With full = 200 and f = 0.25, the area becomes 50 long. Origin 1 moves its start by 150 and
    // takes the sprite from 0.75 to 1; otherwise it stays at the start and takes 0 to 0.25.
    // Cutting both together keeps the picture from being squeezed.
    area.size[axis] = full * f;
    if (image.fillOrigin == 1) {
        area.min[axis] += full * (1.0f - f);
        uvMin[axis] = 1.0f - f;
    } else {
        uvMax[axis] = f;
    }
    return true;
}

}  // namespace

void UiSystem::AddCanvas(Canvas& canvas) {
    // Removing first keeps a canvas from being listed twice. It also moves it to the end, in front
    // of others with the same sortOrder.
    RemoveCanvas(canvas);
    canvases_.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    // Takes the chance to drop references whose canvas is gone.
    std::erase_if(canvases_, [&canvas](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::Canvases() const {
    std::vector<Canvas*> live;
    LiveCanvases(live);
    return live;
}

void UiSystem::LiveCanvases(std::vector<Canvas*>& live) const {
    live.clear();
    for (const Ref<Canvas>& c : canvases_)
        if (c && c->isActiveAndEnabled()) live.push_back(c.get());
    // Stable, and with no scratch buffer for the few canvases there are.
    for (size_t i = 1; i < live.size(); ++i)
        for (size_t j = i; j > 0 && live[j]->sortOrder < live[j - 1]->sortOrder; --j) std::swap(live[j], live[j - 1]);
}

Graphic* UiSystem::Raycast(glm::vec2 screen) const {
    // Kept between presses, which then allocate nothing.
    thread_local std::vector<Canvas*> canvases;
    // Holds raw pointers from one walk, so it is cleared before each use. effects needs no
    // clearing, because every path through Visit returns it to the length it found.
    thread_local std::vector<Entry> entries;
    thread_local std::vector<const ParticleEffect*> effects;
    LiveCanvases(canvases);
    entries.clear();
    Collect(canvases, entries, nullptr, effects);
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        if (!e->graphic || !e->graphic->raycastTarget || !e->blocksRaycasts) continue;
        // The point is taken into the object's own space, so a rotated rectangle can still be
        // tested as an axis-aligned one.
        const auto local = RectTransform::LocalPointUnder(e->world, screen);
        if (local && e->rect.Contains(*local)) return e->graphic;
    }
    return nullptr;
}

Selectable* UiSystem::SelectableAt(glm::vec2 screen) const {
    const Graphic* hit = Raycast(screen);
    return hit ? NearestSelectable(hit->gameObject()) : nullptr;
}

bool UiSystem::Click(Button& button) {
    if (!button.isActiveAndEnabled()) {
        Log::Debug("UI click: the button on " + button.gameObject().name + " is not active; no click");
        return false;
    }
    if (!button.IsInteractable()) {
        Log::Debug("UI click: the button on " + button.gameObject().name + " is not interactable; no click");
        return false;
    }
    // Runs before the listeners, and only for a click that will go through.
    if (clickObserver_) clickObserver_(button, true);
    button.onClick.Invoke();
    return true;
}

void UiSystem::FitCanvases() {
    // Every frame, so no sorted copy: fitting does not depend on the order.
    for (const Ref<Canvas>& canvas : canvases_)
        if (canvas && canvas->isActiveAndEnabled()) canvas->Fit();
}

void UiSystem::OnInput() {
    // First, so that clicks and hit tests below see the layout for the current screen.
    FitCanvases();

    for (const Ref<Button>& queued : queuedClicks_) {
        Button* button = queued.get();
        if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) continue;
        if (clickObserver_) clickObserver_(*button, false);
        button->onClick.Invoke();
    }
    queuedClicks_.clear();
    // In the order they came: each tap of a quick finger (or a script) within one frame counts.
    for (const Input::PointerChange& change : Input::pointerChanges()) {
        if (change.press) Press(change.position);
        else Release(change.position);
    }
    // After the changes, so a slider pressed in this step also follows the pointer's latest
    // position.
    if (Input::GetPointer()) Drag(Input::pointerPosition());
}

void UiSystem::Press(glm::vec2 screen) {
    Selectable* target = SelectableAt(screen);
    // Remembered even when not interactable; Release checks that before it clicks.
    pressed_ = target;
    dragged_.reset();
    if (auto* slider = dynamic_cast<Slider*>(target); slider && slider->IsInteractable()) {
        dragged_ = slider;
        // The slider jumps to the pressed point at once, without waiting for a drag.
        slider->SetValueFromScreenPoint(screen);
    }
}

void UiSystem::Drag(glm::vec2 screen) {
    // There is no hit test, so the slider keeps following a pointer that has left its rectangle.
    if (Slider* slider = dragged_.get(); slider && slider->IsInteractable()) slider->SetValueFromScreenPoint(screen);
}

void UiSystem::Release(glm::vec2 screen) {
    Selectable* was = pressed_.get();
    // Cleared before the listeners run, so pressed() is already null inside a click.
    pressed_.reset();
    dragged_.reset();
    // A click needs the same control under the pointer at both ends; sliding off a button before
    // letting go cancels it.
    if (!was || SelectableAt(screen) != was) return;
    if (auto* button = dynamic_cast<Button*>(was); button && button->IsInteractable()) {
        if (clickObserver_) clickObserver_(*button, false);
        button->onClick.Invoke();
    }
}

std::vector<UiDrawItem> UiSystem::DrawList() const {
    std::vector<Entry> entries;
    std::vector<Control> controls;
    std::vector<const ParticleEffect*> effects;
    Collect(Canvases(), entries, &controls, effects);

    // Keyed by the graphic a control tints, as that may sit on another object. If two controls
    // share a target, the later one in the walk wins.
    std::unordered_map<const Graphic*, glm::vec4> tints;
    for (const Control& c : controls) {
        const Selectable& s = *c.selectable;
        const Graphic* target = s.target();
        if (!s.colorTint || !target) continue;
        const bool pressedNow = pressed_.get() == &s && Input::GetPointer();
        // Disabled wins over pressed, and c.interactable already includes the groups above.
        tints[target] = !c.interactable ? s.colors.disabled : pressedNow ? s.colors.pressed : s.colors.normal;
    }

    std::vector<UiDrawItem> items;
    items.reserve(entries.size());
    for (const Entry& e : entries) {
        UiDrawItem item;
        item.sortOrder = e.sortOrder;
        // The length of the matrix's y axis: (0, 2) gives 2, and so does (-2, 0) after a quarter
        // turn, so rotation does not change the scale.
        item.scale = glm::length(glm::vec2(e.world[1]));
        if (e.effect) {
            item.particles = e.effect;
            item.color = {1.0f, 1.0f, 1.0f, e.alpha};
            if (e.alpha > 0.0f && !e.effect->particles().empty()) items.push_back(item);
            continue;
        }
        item.image = dynamic_cast<const Image*>(e.graphic);
        if (!item.image) item.text = dynamic_cast<const Text*>(e.graphic);
        // Other kinds of Graphic are not drawn, though Raycast can still return them.
        if (!item.image && !item.text) continue;
        const auto tint = tints.find(e.graphic);
        item.color = e.graphic->color() * (tint == tints.end() ? glm::vec4(1.0f) : tint->second);
        item.color.w *= e.alpha;
        if (item.color.w <= 0.0f) continue;

        UiRect area = e.rect;
        if (item.image && !ImageArea(*item.image, area, item.uvMin, item.uvMax)) continue;
        item.corners = Quad(e.world, e.rect);
        // Cut in local space and projected afterwards, so the filled part turns with the
        // rectangle.
        item.quad = Quad(e.world, area);
        if (item.text) {
            item.outlineColor = item.text->outlineColor;
            // color.w already holds the tint and group alpha, so an outline of 0.5 on text at 0.4
            // is drawn at 0.2.
            item.outlineColor.w *= item.color.w;
        }
        items.push_back(item);
    }
    return items;
}

}  // namespace medley
