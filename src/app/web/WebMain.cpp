#include <emscripten/emscripten.h>

#include <string>

#include "app/web/WebApp.h"

namespace {
// The page's lifetime is the game's: never destroyed.
medley::WebApp* app = nullptr;
std::string status;

void Frame(void*) { app->Frame(); }

// clang-format off
EM_JS(void, ShowFailure, (const char* message), {
    const text = "Medley cannot start: " + UTF8ToString(message);
    console.error(text);
    document.body.classList.add("failed");
    const note = document.getElementById("note");
    if (note) {
        note.textContent = text;
        note.hidden = false;
    }
});
// clang-format on
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* medley_status() {
    status = app ? app->Status() : "{}";
    return status.c_str();
}

// Where the named UI object is on the page: [left, top, width, height] in the canvas's CSS pixels
// from its top left, or null; for the page's tests, which tap buttons by name on any screen shape.
extern "C" EMSCRIPTEN_KEEPALIVE const char* medley_rect(const char* name) {
    status = app ? app->RectOf(name) : "null";
    return status.c_str();
}

int main() {
    app = new medley::WebApp();
    std::string error;
    if (!app->Start(error)) {
        ShowFailure(error.c_str());
        return 1;
    }
    // Driven by the browser's animation frames, so a hidden tab costs nothing.
    emscripten_set_main_loop_arg(&Frame, nullptr, 0, false);
    return 0;
}
