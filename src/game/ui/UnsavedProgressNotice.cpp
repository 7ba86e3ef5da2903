/*
 * Switches the notice to match the store's unsaved-writes flag, calling SetActive only when the
 * two differ.
 */
#include "game/ui/UnsavedProgressNotice.h"

#include "engine/store/Storage.h"

namespace medley {

void UnsavedProgressNotice::Sync() {
    if (!notice) return;
    const bool unsaved = Storage::store().HasUnsavedWrites();
    if (notice->activeSelf() != unsaved) notice->SetActive(unsaved);
}

}  // namespace medley
