#include "app/desktop/DesktopInput.h"

#include "app/frame/FrameClock.h"
#include "app/frame/KeyActions.h"
#include "engine/core/Input.h"

namespace medley {

namespace {
constexpr int kMainButton = -1;

glm::vec2 ToPixels(glm::vec2 window, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    const glm::vec2 scale = glm::vec2(drawableSize) / glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    const glm::vec2 p = window * scale;
    return {p.x, static_cast<float>(drawableSize.y) - p.y};  // the engine's origin is bottom left
}

// The number keys 1-6 and the engine key each one also is.
int StateIndex(SDL_Keycode key) {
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

bool EngineKey(SDL_Keycode sym, Key& out) {
    const int state = StateIndex(sym);
    if (state >= 0) {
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
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED) FocusLost();
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) clock_.FocusGained();
        break;
    case SDL_KEYDOWN: {
        if (event.key.repeat) break;
        const SDL_Keycode sym = event.key.keysym.sym;
        if (ToClock(sym == SDLK_ESCAPE)) break;
        Key key{};
        if (EngineKey(sym, key)) Input::PressKey(key);
        if (StateIndex(sym) >= 0) GameKey(StateIndex(sym), false);
        else if (sym == SDLK_SPACE || sym == SDLK_RETURN || sym == SDLK_KP_ENTER) GameKey(0, true);
        break;
    }
    case SDL_KEYUP: {
        Key key{};
        if (EngineKey(event.key.keysym.sym, key) && Input::GetKey(key)) Input::ReleaseKey(key);
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN: {
        const Uint8 button = event.cbutton.button;
        if (ToClock(button == SDL_CONTROLLER_BUTTON_BACK)) break;
        if (button == SDL_CONTROLLER_BUTTON_START) GameKey(0, true);
        else if (PadStateIndex(button) >= 0) GameKey(PadStateIndex(button), false);
        break;
    }
    // Touches also arrive as mouse events; the finger events carry them, so those are dropped.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        Pointer(event.type == SDL_MOUSEBUTTONDOWN, event.type == SDL_MOUSEBUTTONUP,
                ToPixels({event.button.x, event.button.y}, windowSize, drawableSize));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        Pointer(false, false, ToPixels({event.motion.x, event.motion.y}, windowSize, drawableSize));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // Finger positions come as fractions of the window.
        const glm::vec2 pixels{event.tfinger.x * static_cast<float>(drawableSize.x),
                               (1.0f - event.tfinger.y) * static_cast<float>(drawableSize.y)};
        Pointer(event.type == SDL_FINGERDOWN, event.type == SDL_FINGERUP, pixels);
        break;
    }
    default: break;
    }
}

void DesktopInput::Apply(Scene& scene) {
    for (const int press : queued_) {
        if (press == kMainButton) KeyActions::PressMainButton(scene);
        else KeyActions::PressStateButton(scene, press);
    }
    queued_.clear();
}

bool DesktopInput::ToClock(bool escape) {
    if (!clock_.OnPress(escape)) return false;
    // Whatever was held when the game stopped is let go, so nothing stays pressed across the pause.
    if (clock_.paused()) FocusLost();
    return true;
}

void DesktopInput::Pointer(bool down, bool up, glm::vec2 pixels) {
    if (clock_.paused()) {
        // The press is the pause screen's; its release too, whether it comes before or after the
        // screen has answered.
        if (down) {
            pausedPress_ = pixels;
            swallowPointerUp_ = true;
        } else if (up) {
            swallowPointerUp_ = false;
        }
        return;
    }
    if (up && swallowPointerUp_) {
        swallowPointerUp_ = false;
        return;
    }
    if (down) Input::PressPointer(pixels);
    else if (up) Input::ReleasePointer(pixels);
    else Input::MovePointer(pixels);
}

void DesktopInput::GameKey(int stateIndex, bool main) { queued_.push_back(main ? kMainButton : stateIndex); }

void DesktopInput::FocusLost() {
    clock_.FocusLost();
    queued_.clear();
    if (Input::GetPointer()) Input::ReleasePointer(Input::pointerPosition());
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        if (Input::GetKey(static_cast<Key>(k))) Input::ReleaseKey(static_cast<Key>(k));
}

}  // namespace medley
