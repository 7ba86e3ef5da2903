/*
 * Starts the canvas lowered, then chooses its order afresh every frame, with `unless` overriding
 * any open panel; an object without a Canvas is left alone.
 */
#include "game/ui/RaisedWhile.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace medley {

void RaisedWhile::Awake() {
    canvas_ = GetComponent<Canvas>();
    if (canvas_) canvas_->sortOrder = kLowered;
}

void RaisedWhile::LateUpdate() {
    if (!canvas_) return;
    const bool open =
        std::any_of(panels.begin(), panels.end(), [](const Ref<GameObject>& p) { return p && p->activeInHierarchy(); });
    canvas_->sortOrder = open && !(unless && unless->activeInHierarchy()) ? kRaised : kLowered;
}

}  // namespace medley
