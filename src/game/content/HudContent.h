#pragma once

namespace medley {

class AdsManager;
class LevelManager;
class Scene;
class ScreenCaptureUtil;
struct SceneSettings;
class ShopManager;
class UIManager;

// The HUD canvas "HudCanvas" at the 720x1280 reference, back to front: the level and coin labels,
// the in-game holder with the progress bar, its avatars and the bonus bar, the tutorial's dimming
// backdrop, the state button row (the row becomes level.holderUi), the tutorial's "Tap to start"
// card and the hint hand, the main menu with its "start", "shop", "share" and "rate" buttons (the
// last two reach `capture` and the settings' store page), the win, loss, unlock
// and shop panels, the settings panel and its gear (SettingsContent), the input blocker (over
// every panel) and the fade. The end-of-race smoke rides in front of the camera. Returns the HUD,
// wired.
UIManager& AddHud(Scene& scene, LevelManager& level, ShopManager& shop, AdsManager& ads, ScreenCaptureUtil& capture,
                  const SceneSettings& settings);

}  // namespace medley
