/*
 * Emits an "open" event, then passes the address on; Open is static so that other buttons can
 * share it.
 */
#include "game/services/OpenLinkButton.h"

#include "engine/platform/Platform.h"
#include "game/core/RaceEvents.h"

namespace medley {

void OpenLinkButton::OnButtonPressed() { Open(link); }

void OpenLinkButton::Open(const std::string& url) {
    RaceEvents::Emit("open", [&] { return RaceEvents::Fields{{"url", url}}; });
    Platform::urlOpener().Open(url);
}

}  // namespace medley
