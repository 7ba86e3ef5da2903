#pragma once

namespace medley {

class LevelManager;
class Scene;
class UIManager;

// The HUD canvas "HudCanvas" at the 720x1280 reference, back to front: the tutorial backdrop and
// the state button row (the row becomes level.holderUi), the level and coin labels, the in-game
// holder with the progress bar, its avatars and the bonus bar, the hint hand, the main menu with
// its "start" button, the win, loss and unlock panels, the input blocker and the fade. The end-of-
// race smoke rides in front of the camera. Returns the HUD, wired.
UIManager& AddHud(Scene& scene, LevelManager& level);

}  // namespace medley
