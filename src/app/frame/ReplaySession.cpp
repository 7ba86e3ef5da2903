/*
 * Turns a replay code's text into a session or a reason it cannot be played, gives the race its
 * in-memory store, and notes from the race's events when it has ended.
 */
#include "app/frame/ReplaySession.h"

#include "engine/store/MemoryStore.h"
#include "game/content/ShopContent.h"
#include "game/core/SavedProgress.h"

namespace medley {

ReplaySession::Opened ReplaySession::Open(std::string_view text) {
    DecodedReplay decoded = ReplayCode::Decode(text);
    if (!decoded.code) return {std::nullopt, kCannotPlay + decoded.problem};
    return {ReplaySession(std::move(*decoded.code)), {}};
}

std::unique_ptr<KeyValueStore> ReplaySession::MakeStore() const {
    auto store = std::make_unique<MemoryStore>();
    SavedProgress::ChooseLevel(*store, driver_.code().level);
    store->SetInt(ShopContent::kMultiplierSaveId, driver_.code().cap);
    return store;
}

void ReplaySession::OnRaceEvent(std::string_view ev) {
    // Each flag stays set once raised, so the two events may come in either order.
    sawResult_ |= ev == "result";
    sawPanel_ |= ev == "panel";
}

}  // namespace medley
