#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/audio/AudioManagerMain.h"
#include "game/core/SaveKeys.h"

namespace medley {

class Image;
class Sprite;

// The settings panel: three remembered on/off toggles (sound effects, music, vibration) and a
// reload. The game stands still while it is open.
class SettingsHolder : public Component {
public:
    static constexpr float kKnobX = 35.0f;
    static constexpr float kKnobSeconds = 0.5f;
    static constexpr int kPressPulseMs = 35;

    // Scene settings.
    Ref<GameObject> buttonsHolder;
    // The gear that opens and closes the panel.
    Ref<GameObject> settingsButton;
    std::shared_ptr<const Sprite> holderGrey, holderGreen;
    std::shared_ptr<const Sprite> activeSprite, notActiveSprite;
    Ref<Image> volumeImage, volumeStateImage;
    Ref<Image> musicImage, musicStateImage;
    Ref<Image> vibrateImage, vibrateStateImage;

    bool isOpen = false;
    bool isVolumeOff = false;
    bool ismusicOff = false;
    bool isVibrateOff = false;

    const std::string volumeIdMuted = SaveKeys::kSoundOff;
    const std::string musicIDMuted = SaveKeys::kMusicOff;
    const std::string vibrateIdMuted = SaveKeys::kVibrationOff;

    void Start() override;
    void OnDestroy() override;

    void OnSettingsButtonPressed();
    void CloseSettings();
    void OnSFXSoundButtonPressed();
    void OnMusicButtonPressed();
    void OnVibrateButtonPressed();
    void OnReloadButtonPressed();

    // The pointer is the panel's: it is held on the gear, it went down on the gear this frame (a
    // quick tap, already let go), or the panel is open over everything or closed this frame. Such a
    // touch is nobody else's (a lesson waiting for a touch does not count it).
    bool OwnsPointer() const;

private:
    // The frame the panel last closed in.
    long closedFrame_ = -1;
    struct Toggle {
        Image* holder;
        Image* knob;
        Tween* slide;
    };
    void SetOpen(bool open);
    // Switches one toggle's look and store entry; the caller applies the effect.
    void Flip(const Toggle& toggle, bool& offFlag, const std::string& key);
    void ShowOff(const Toggle& toggle) const;

    Tween volumeSlide_, musicSlide_, vibrateSlide_;
};

}  // namespace medley
