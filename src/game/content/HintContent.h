#pragma once

namespace medley {

class Scene;
class Transform;
class TutorialManager;

// What the tutorial shows on the HUD canvas: the "Tap to start" card (the tutorial's uiHint, hidden
// until its wait) and the hint hand, a pointing hand painted in code whose fingertip is at the hand
// object's pivot, so placing the hand on a button puts the finger on the button's middle.
class HintContent {
public:
    static void AddTapHint(Scene& scene, Transform& canvas, TutorialManager& tutorial);
    static void AddHand(Scene& scene, Transform& canvas);
};

}  // namespace medley
