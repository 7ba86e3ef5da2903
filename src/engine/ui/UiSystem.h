#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiDrawItem.h"

namespace medley {

class Button;
class Canvas;
class Graphic;
class Scene;
class Selectable;
class Slider;

// Pointer input for the UI, at frame step 1: refits canvases to the screen, then hands presses,
// drags and clicks to the control under the pointer. Also lists what to draw.
//
// Order, back to front: canvases by sortOrder, then each canvas's tree depth first (a parent
// before its children, earlier siblings before later ones). The pointer lands on the frontmost
// live raycast target under it, whatever its alpha, skipping those under a CanvasGroup that does
// not block raycasts; so an active full-screen image with no control swallows every press.
class UiSystem : public SceneSystem {
public:
    explicit UiSystem(Scene&) {}

    void OnInput() override;
    // Lays every root canvas out for the current screen (OnInput does it each stepped frame; a
    // front-end drawing a frame that does not step calls it itself).
    void FitCanvases();

    // The frontmost raycast target under a screen point, or null.
    Graphic* Raycast(glm::vec2 screen) const;
    // The control a press at that point reaches (interactable or not), or null.
    Selectable* SelectableAt(glm::vec2 screen) const;
    // Clicks the button as a pointer would, if it is interactable (a scripted tap for the
    // simulator). Says why not in the log and returns false otherwise.
    bool Click(Button& button);
    // Clicks the button at the next input step, as a finger's tap would then, wherever the button
    // is drawn by then (a replay's taps, whatever the window's size); not if it has gone or stopped
    // taking presses.
    void QueueClick(Button& button) { queuedClicks_.emplace_back(&button); }
    // Told of every click just before the button's listeners run: betweenFrames when it came from
    // Click (a key, outside the frame), false when a pointer released it in the frame's input step.
    using ClickObserver = std::function<void(Button& button, bool betweenFrames)>;
    void ObserveClicks(ClickObserver observer) { clickObserver_ = std::move(observer); }
    // The control the pointer went down on, while it stays down.
    Selectable* pressed() const { return pressed_.get(); }

    std::vector<UiDrawItem> DrawList() const;
    // Live canvases, back to front.
    std::vector<Canvas*> Canvases() const;

    // Called by Canvas as it is enabled and disabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    void Press(glm::vec2 screen);
    void Drag(glm::vec2 screen);
    void Release(glm::vec2 screen);
    void LiveCanvases(std::vector<Canvas*>& live) const;

    std::vector<Ref<Canvas>> canvases_;
    Ref<Selectable> pressed_;
    Ref<Slider> dragged_;
    ClickObserver clickObserver_;
    std::vector<Ref<Button>> queuedClicks_;
};

}  // namespace medley
