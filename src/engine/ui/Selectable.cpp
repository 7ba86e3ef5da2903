/*
 * Resolves which graphic shows a control's state and whether the control may respond, the latter
 * by searching its ancestors for groups that forbid it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace medley {

Graphic* Selectable::target() const { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Starts at the control's own object, so a CanvasGroup beside it counts too.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->enabled() && !group->interactable)
                return false;
    return true;
}

}  // namespace medley
