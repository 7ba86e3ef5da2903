#include "app/web/WebVibration.h"

#include <emscripten/emscripten.h>

namespace medley {

namespace {
// clang-format off
// Before the player's first touch the browser refuses it, with a console error; the built-in player
// can race a page nobody has touched yet.
EM_JS(void, VibratePage, (int ms), {
    const touched = !navigator.userActivation || navigator.userActivation.hasBeenActive;
    if (navigator.vibrate && touched) navigator.vibrate(ms);
});
// clang-format on
}  // namespace

void WebVibration::Pulse(int ms) { VibratePage(ms); }

}  // namespace medley
