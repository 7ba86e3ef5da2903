/*
 * Turns the browser's touch, mouse, key, visibility and focus events into calls on the frame's
 * input and clock. The constructor registers static callbacks with this object's address, and each
 * one casts that address back to reach the members. Touch and mouse positions go through the
 * canvas's ToPixels and end in the same Pointer call, so the game sees one pointer whichever
 * device moved it. A callback's return value tells the browser whether the event was used up here,
 * which cancels its default action.
 */
#include "app/web/WebInput.h"

#include <cstring>
#include <optional>

#include "app/frame/FrameClock.h"
#include "app/web/WebCanvas.h"

namespace medley {

namespace {
// A marker value that html5.h recognises, not text: it must not be read as a string.
const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

// By the key's place on the keyboard, so the number row and the keypad work on any layout.
std::optional<Key> EngineKey(const char* code) {
    // Only 1 to 6 are mapped, and Num1 to Num6 must stay consecutive in Key: "Digit4" matches at i
    // = 3 and gives Num1 + 3.
    for (int i = 0; i < 6; ++i) {
        const char digit = static_cast<char>('1' + i);
        const std::string row = std::string("Digit") + digit, pad = std::string("Numpad") + digit;
        if (row == code || pad == code) return static_cast<Key>(static_cast<int>(Key::Num1) + i);
    }
    static constexpr struct {
        const char* code;
        Key key;
    } kNamed[] = {{"Space", Key::Space},     {"Enter", Key::Enter},       {"NumpadEnter", Key::Enter},
                  {"Escape", Key::Escape},   {"ArrowLeft", Key::Left},    {"ArrowRight", Key::Right},
                  {"ArrowUp", Key::Up},      {"ArrowDown", Key::Down}};
    for (const auto& named : kNamed)
        if (std::strcmp(named.code, code) == 0) return named.key;
    // No mapping: OnKey then leaves the key's default action to the browser.
    return std::nullopt;
}
}  // namespace

// The browser side keeps the raw address of this object, so it must stay in place until the
// destructor takes the callbacks off.
WebInput::WebInput(FrameClock& clock, const WebCanvas& canvas) : clock_(clock), canvas_(canvas), input_(clock) {
    const char* target = WebCanvas::kSelector;
    emscripten_set_touchstart_callback(target, this, EM_TRUE, &OnTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, &OnTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, &OnTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, &OnTouch);
    emscripten_set_mousedown_callback(target, this, EM_TRUE, &OnMouse);
    emscripten_set_mousemove_callback(target, this, EM_TRUE, &OnMouse);
    emscripten_set_mouseup_callback(target, this, EM_TRUE, &OnMouse);
    emscripten_set_keydown_callback(kWindow, this, EM_TRUE, &OnKey);
    emscripten_set_keyup_callback(kWindow, this, EM_TRUE, &OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &OnVisibility);
    emscripten_set_blur_callback(kWindow, this, EM_TRUE, &OnFocus);
    emscripten_set_focus_callback(kWindow, this, EM_TRUE, &OnFocus);
}

// Registering a null callback removes the earlier one. Each registration in the constructor needs
// its counterpart here, or an event could reach a destroyed object.
WebInput::~WebInput() {
    const char* target = WebCanvas::kSelector;
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(kWindow, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(kWindow, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(kWindow, nullptr, EM_TRUE, nullptr);
    emscripten_set_focus_callback(kWindow, nullptr, EM_TRUE, nullptr);
}

EM_BOOL WebInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& in = *static_cast<WebInput*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        // The event also lists fingers that are down but did not change.
        if (!t.isChanged) continue;
        const glm::vec2 at = in.canvas_.ToPixels({static_cast<float>(t.targetX), static_cast<float>(t.targetY)});
        // If finger 5 is down and finger 7 lands, 7 fails this test and is skipped below. When 5
        // lifts, 7 does not take over: its moves do not match -1, and only a new touch start
        // claims the pointer.
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && in.finger_ < 0) {
            in.finger_ = t.identifier;
            // The two flags are pressed and released; a move sets neither.
            in.input_.Pointer(true, false, at);
        } else if (t.identifier != in.finger_) {
            continue;
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            in.input_.Pointer(false, false, at);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
            in.finger_ = -1;
            in.input_.Pointer(false, true, at);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
            // The system took the touch (a gesture, a call): let go off screen, so nothing is clicked.
            in.finger_ = -1;
            in.input_.Pointer(false, true, glm::vec2(-1.0f));
        }
    }
    // Handled here: no scrolling, zooming or mouse events made up from the touch.
    return EM_TRUE;
}

EM_BOOL WebInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& in = *static_cast<WebInput*>(self);
    // A move carries no button of its own, so the main-button test is only for press and release.
    // Other buttons stay with the browser.
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && event->button != 0) return EM_FALSE;
    const glm::vec2 at = in.canvas_.ToPixels({static_cast<float>(event->targetX), static_cast<float>(event->targetY)});
    in.input_.Pointer(type == EMSCRIPTEN_EVENT_MOUSEDOWN, type == EMSCRIPTEN_EVENT_MOUSEUP, at);
    return EM_TRUE;
}

EM_BOOL WebInput::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    auto& in = *static_cast<WebInput*>(self);
    // The browser's own shortcuts stay the browser's.
    if (event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;
    const std::optional<Key> key = EngineKey(event->code);
    // An empty key compares unequal, so this is false for unmapped keys.
    const bool escape = key == Key::Escape;
    if (type == EMSCRIPTEN_EVENT_KEYUP) {
        if (key) in.input_.KeyUp(*key);
        return key.has_value();
    }
    // Auto-repeat is not passed on, but a held mapped key is still used up below. Unmapped keys
    // reach KeyDown as well, with an empty key.
    if (!event->repeat) in.input_.KeyDown(key, escape);
    // Space would scroll the page; other keys (F5, Tab) keep their meaning.
    return key.has_value();
}

// Only hiding is handled; becoming visible again does nothing here, and the clock hears of the
// return through OnFocus.
EM_BOOL WebInput::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    if (event->hidden) static_cast<WebInput*>(self)->input_.FocusLost();
    return EM_FALSE;
}

EM_BOOL WebInput::OnFocus(int type, const EmscriptenFocusEvent*, void* self) {
    auto& in = *static_cast<WebInput*>(self);
    // A loss goes through the frame's input, while a gain goes straight to the clock.
    if (type == EMSCRIPTEN_EVENT_BLUR) in.input_.FocusLost();
    else in.clock_.FocusGained();
    return EM_FALSE;
}

}  // namespace medley
