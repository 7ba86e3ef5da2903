/*
 * Reads the replay code from the page's address, gives the bare address that shared races are
 * built on, and shows one-line messages over the game. Strings come from JavaScript as allocated
 * buffers, which Take copies and frees.
 */
#include "app/web/PageReplay.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace medley {

namespace {
// clang-format off
EM_JS(char*, ReplayParameter, (), {
    const value = new URLSearchParams(location.search).get("replay");
    return value === null ? 0 : allocateUTF8(value);
});
EM_JS(char*, OwnAddress, (), { return allocateUTF8(location.origin + location.pathname); });
// The element is made by the first message and reused by later ones. It ignores pointer events, so
// taps on it still reach the game.
EM_JS(void, ShowLine, (const char* text), {
    console.warn(UTF8ToString(text));
    let line = document.getElementById("replay-note");
    if (!line) {
        line = document.createElement("div");
        line.id = "replay-note";
        line.style.cssText = "position:fixed;top:1em;left:0;right:0;text-align:center;color:#fff;" +
            "font:16px sans-serif;pointer-events:none;text-shadow:0 1px 3px #000";
        document.body.appendChild(line);
    }
    line.textContent = UTF8ToString(text);
    line.hidden = false;
    setTimeout(() => { line.hidden = true; }, 8000);
});
// clang-format on

std::string Take(char* raw) {
    if (!raw) return {};
    std::string text(raw);
    std::free(raw);
    return text;
}
}  // namespace

std::optional<std::string> PageReplay::FromAddress() {
    char* raw = ReplayParameter();
    // Checked before Take, which would turn null into an empty string and make an absent parameter
    // look like an empty code.
    if (!raw) return std::nullopt;
    return Take(raw);
}

std::string PageReplay::PageAddress() { return Take(OwnAddress()); }

void PageReplay::Say(const std::string& line) {
    Log::Debug(line);
    ShowLine(line.c_str());
}

}  // namespace medley
