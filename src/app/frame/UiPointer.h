#pragma once
#include <string>

namespace medley {

class Button;
class Scene;
class StattePressButton;

// Clicks buttons the way a finger does: a pointer press and release over the button's centre,
// delivered in the next frame's input step, so a blocker or a hidden button stops the click.
class UiPointer {
public:
    // The button on the object of that name, an active one before a hidden one; null when there
    // is none.
    static Button* FindButton(Scene& scene, const std::string& name);
    // True when the button is on screen and would take a press at its centre right now.
    static bool IsReachable(Scene& scene, Button& button);
    // Queues a press and release at the button's centre for the next frame.
    static void Tap(Button& button);
    static void Tap(StattePressButton& button);
};

}  // namespace medley
