#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/core/PlayerState.h"

namespace medley {

class Image;
class RectTransform;
class Sprite;
class StateButtonsHolder;
class Text;

// One state button of the HUD row: a tap switches the player's state through the race control.
// The selected button is enlarged and shows the active sprite.
class StattePressButton : public Component {
public:
    PlayerState playerState = PlayerState::idle;
    Ref<Image> bgSelectImage;
    std::shared_ptr<const Sprite> activeSprite;
    std::shared_ptr<const Sprite> deactiveSprite;
    Ref<RectTransform> myRect;
    bool waitCorrect = false;
    Ref<StateButtonsHolder> stateButtonsHolder;
    // The button's name under its picture.
    Ref<Text> labelText;

    void Start() override;

    void OnButtonPressed();
    void ActivateWaitCorrectInput();
    // Makes the button resizeValue by resizeValue units; may run before its first frame.
    void ResizeRect(float resizeValue);
    void AcivateSprite();
    void DeactivateSprite();
};

}  // namespace medley
