#pragma once
#include <emscripten/html5.h>

#include "app/frame/FrameInput.h"

namespace medley {

class FrameClock;
class Scene;
class WebCanvas;

// The page's touches, mouse, keys, visibility and focus, through html5.h, into the frame's input.
// The first finger down is the pointer until it lifts; other fingers are ignored meanwhile. The
// page going to the background or losing focus pauses the game as a desktop window's focus loss does.
class WebInput {
public:
    WebInput(FrameClock& clock, const WebCanvas& canvas);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // The frame's share of the input, for GameFrame::Run.
    FrameInput& frame() { return input_; }
    // Clicks what the keys asked for since the last call.
    void Apply(Scene& scene) { input_.Apply(scene); }
    // Where a pointer went down while paused, once: the pause screen's to answer.
    std::optional<glm::vec2> TakePausedPress() { return input_.TakePausedPress(); }

private:
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent* event, void* self);

    FrameClock& clock_;
    const WebCanvas& canvas_;
    FrameInput input_;
    // The finger that is the pointer; -1 when none is down.
    long finger_ = -1;
};

}  // namespace medley
