#pragma once

namespace medley {

class Scene;
class Text;
class Transform;
class TutorialManager;

// What the tutorial shows on the HUD canvas: the "Tap to start" card (the tutorial's uiHint, hidden
// until its wait), the card on the button wait's dim that names the hand's button, and the hint
// hand, a pointing hand painted in code whose fingertip is at the hand object's pivot, so placing
// the hand on a button puts the finger on the button's middle.
class HintContent {
public:
    static void AddTapHint(Scene& scene, Transform& canvas, TutorialManager& tutorial);
    // In the dim, where the tap card was: clear of the hand and the buttons below. Returns the
    // line the marked button writes its name into.
    static Text& AddHandLine(Scene& scene, Transform& dim);
    static void AddHand(Scene& scene, Transform& canvas);
};

}  // namespace medley
