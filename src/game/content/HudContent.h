#pragma once

namespace medley {

class AdsManager;
class EmojiParticles_Manager;
class LevelManager;
class Scene;
class ScreenCaptureUtil;
struct SceneSettings;
class ShopManager;
class UIManager;

// The band along the bottom of the screen kept for the banner ad from the first frame, so nothing
// moves or is covered when the banner arrives.
constexpr float kBannerBandHeight = 100.0f;

// The HUD canvas "HudCanvas" at the 720x1280 reference, back to front: the banner's reserved band
// ("BannerSlot", painted as the banner's blank), the level and coin labels,
// the in-game holder with the progress bar, its avatars and the bonus bar, the tutorial's dimming
// backdrop, the state button row (the row becomes level.holderUi), the feedback over the race
// (emoji bursts, flash, warning sign, pop-up word; they fill emoji), the tutorial's "Tap to start"
// card and the hint hand, the main menu with its "start", "shop", "share" and "rate" buttons (the
// last two reach `capture` and the settings' store page), the win, loss, unlock
// and shop panels, the settings panel and its gear (SettingsContent), the input blocker (over
// every panel) and the fade. The end-of-race smoke rides in front of the camera. Returns the HUD,
// wired.
UIManager& AddHud(Scene& scene, LevelManager& level, ShopManager& shop, AdsManager& ads, ScreenCaptureUtil& capture,
                  const SceneSettings& settings, EmojiParticles_Manager& emoji);

}  // namespace medley
