/*
 * Turns each SDL event into at most one kind of call on the shared FrameInput, or on the clock
 * when focus returns. Handle picks the case by event type; the helpers before it map keys and pad
 * buttons to engine keys or state indices from 0 to 5, and window positions to drawable pixels.
 * Nothing here touches the scene: FrameInput holds what was asked until Apply, and the one thing
 * kept here is the quit flag.
 */
#include "app/desktop/DesktopInput.h"

#include "app/frame/FrameClock.h"
#include "engine/core/Input.h"

namespace medley {

namespace {
// Scales window units to pixels, then flips y. With a 360x640 window and a 720x1280 drawable,
// (100, 40) becomes (200, 80) and returns as (200, 1200). The floor of 1 keeps a zero window size
// from dividing by zero.
glm::vec2 ToPixels(glm::vec2 window, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    const glm::vec2 scale = glm::vec2(drawableSize) / glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    const glm::vec2 p = window * scale;
    return {p.x, static_cast<float>(drawableSize.y) - p.y};  // the engine's origin is bottom left
}

// The number keys 1-6 and the engine key each one also is.
int StateIndex(SDL_Keycode key) {
    // SDL numbers these keys in a row, so the subtraction gives 0 to 5: SDLK_3 gives 2.
    if (key >= SDLK_1 && key <= SDLK_6) return static_cast<int>(key - SDLK_1);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_6) return static_cast<int>(key - SDLK_KP_1);
    return -1;
}

// Face buttons, then shoulders, in the state buttons' order.
int PadStateIndex(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return 0;
    case SDL_CONTROLLER_BUTTON_B: return 1;
    case SDL_CONTROLLER_BUTTON_X: return 2;
    case SDL_CONTROLLER_BUTTON_Y: return 3;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
    default: return -1;
    }
}

// Leaves out untouched when it returns false, so check the result before using the key.
bool EngineKey(SDL_Keycode sym, Key& out) {
    const int state = StateIndex(sym);
    if (state >= 0) {
        // Relies on Key listing Num1 to Num6 consecutively.
        out = static_cast<Key>(static_cast<int>(Key::Num1) + state);
        return true;
    }
    switch (sym) {
    case SDLK_SPACE: out = Key::Space; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: out = Key::Enter; return true;
    case SDLK_ESCAPE: out = Key::Escape; return true;
    case SDLK_LEFT: out = Key::Left; return true;
    case SDLK_RIGHT: out = Key::Right; return true;
    case SDLK_UP: out = Key::Up; return true;
    case SDLK_DOWN: out = Key::Down; return true;
    default: return false;
    }
}
}  // namespace

void DesktopInput::Handle(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED) input_.FocusLost();
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) clock_.FocusGained();
        break;
    case SDL_KEYDOWN: {
        // Auto-repeat is dropped, so a held key counts as one press.
        if (event.key.repeat) break;
        Key key{};
        const bool known = EngineKey(event.key.keysym.sym, key);
        // Keys the engine has no name for are passed on too, as nullopt, with Escape flagged
        // apart.
        input_.KeyDown(known ? std::optional<Key>(key) : std::nullopt, event.key.keysym.sym == SDLK_ESCAPE);
        break;
    }
    case SDL_KEYUP: {
        Key key{};
        if (EngineKey(event.key.keysym.sym, key)) input_.KeyUp(key);
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN: {
        const Uint8 button = event.cbutton.button;
        // ToClock is asked first; a button it takes goes no further.
        if (input_.ToClock(button == SDL_CONTROLLER_BUTTON_BACK)) break;
        // Start shares index 0 with A; the flag tells them apart.
        if (button == SDL_CONTROLLER_BUTTON_START) input_.GameKey(0, true);
        else if (PadStateIndex(button) >= 0) input_.GameKey(PadStateIndex(button), false);
        break;
    }
    // Touches also arrive as mouse events; the finger events carry them, so those are dropped.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        input_.Pointer(event.type == SDL_MOUSEBUTTONDOWN, event.type == SDL_MOUSEBUTTONUP,
                       ToPixels({event.button.x, event.button.y}, windowSize, drawableSize));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        // Neither down nor up: a plain move.
        input_.Pointer(false, false, ToPixels({event.motion.x, event.motion.y}, windowSize, drawableSize));
        break;
    // On a 720x1280 drawable, (0.5, 0.25) becomes (360, 960).
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // Finger positions come as fractions of the window.
        const glm::vec2 pixels{event.tfinger.x * static_cast<float>(drawableSize.x),
                               (1.0f - event.tfinger.y) * static_cast<float>(drawableSize.y)};
        input_.Pointer(event.type == SDL_FINGERDOWN, event.type == SDL_FINGERUP, pixels);
        break;
    }
    default: break;
    }
}

}  // namespace medley
