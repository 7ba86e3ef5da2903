/*
 * Sends the Android link through OpenLinkButton::Open, event included.
 */
#include "game/services/RateUsButton.h"

#include "game/services/OpenLinkButton.h"

namespace medley {

void RateUsButton::OnButtonPressed() { OpenLinkButton::Open(android_link); }

}  // namespace medley
