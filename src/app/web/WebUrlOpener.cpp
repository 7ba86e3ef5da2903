/*
 * Opens a link through the browser's window.open once IsOpenableUrl accepts it; a refused address
 * only goes to the debug log.
 */
#include "app/web/WebUrlOpener.h"

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"

namespace medley {

namespace {
// clang-format off
EM_JS(void, OpenInNewTab, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
});
// clang-format on
}  // namespace

void WebUrlOpener::Open(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Debug("links: not an http(s) address, not opened: " + url);
        return;
    }
    OpenInNewTab(url.c_str());
}

}  // namespace medley
