/*
 * Copies the holder's active state to the group every frame.
 */
#include "game/ui/ShownWith.h"

#include "engine/ui/CanvasGroup.h"

namespace medley {

void ShownWith::Sync() {
    if (!group_) group_ = GetComponent<CanvasGroup>();
    if (!group_ || !holder) return;
    const bool shown = holder->activeInHierarchy();
    shownOnce_ = shownOnce_ || shown;
    group_->SetAlpha(shown ? 1.0f : 0.0f);
    group_->blocksRaycasts = shown;
    // Until the first showing, a hidden group stays interactable.
    group_->interactable = shown || !shownOnce_;
}

}  // namespace medley
