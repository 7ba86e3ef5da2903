#include "app/web/WebVibration.h"

#include <emscripten/emscripten.h>

namespace medley {

namespace {
// clang-format off
EM_JS(void, VibratePage, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});
// clang-format on
}  // namespace

void WebVibration::Pulse(int ms) { VibratePage(ms); }

}  // namespace medley
