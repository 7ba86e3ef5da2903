/*
 * Rechecks the panels every frame and writes the group's alpha outright, so an alpha set elsewhere
 * lasts only until the next LateUpdate.
 */
#include "game/ui/HiddenWhile.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"

namespace medley {

void HiddenWhile::LateUpdate() {
    if (!group_) group_ = GetComponent<CanvasGroup>();
    if (!group_) return;
    const bool covered =
        std::any_of(panels.begin(), panels.end(), [](const Ref<GameObject>& p) { return p && p->activeInHierarchy(); });
    group_->SetAlpha(covered ? 0.0f : 1.0f);
}

}  // namespace medley
