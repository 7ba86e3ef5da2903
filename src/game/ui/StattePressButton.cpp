/*
 * Turns a tap on a state button into a state change, and closes a tutorial wait when one is
 * pending on that button. ActivateWaitCorrectInput arms the wait with the hand, the dim and the
 * hint; the next press takes the hand and dim away before the race hears of the new state.
 */
#include "game/ui/StattePressButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/core/LevelManager.h"
#include "game/core/RaceEvents.h"
#include "game/tutorial/SwipeHintImage.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/StateButtonsHolder.h"
#include "game/ui/UIManager.h"

namespace medley {

void StattePressButton::Start() {
    if (!myRect) myRect = &RectTransform::Of(gameObject());
    if (Transform* parent = transform().parent()) stateButtonsHolder = parent->gameObject().GetComponent<StateButtonsHolder>();
}

void StattePressButton::OnButtonPressed() {
    if (waitCorrect) {
        // Cleared at once, so later presses are ordinary ones until the wait is armed again.
        waitCorrect = false;
        // The lesson's answer is judged as the area's first choice: a wrong try before it has had
        // its bad action already, and the answer shows only its good one.
        LevelManager::instance->playercharcterHolder->waitingChange = true;
        LevelManager::instance->tutorialManager->MarkCorrectTrue();
        SwipeHintImage::instance->StopHand();
        UIManager::instance->controllsBGImage->SetActive(false);
    }
    RaceEvents::Emit("press", [&] {
        const auto& buttons = LevelManager::instance->buttons;
        const auto at = std::find(buttons.begin(), buttons.end(), Ref<StattePressButton>(this));
        // The index is the button's place in the level manager's list, counted from 0, or -1 when
        // it is not listed.
        return RaceEvents::Fields{{"state", ToString(playerState)},
                                  {"index", at == buttons.end() ? -1 : static_cast<int>(at - buttons.begin())}};
    });
    Platform::vibration().Vibrate(50);
    LevelManager::instance->OnStateButtonPressed(playerState);
    bgSelectImage->gameObject().SetActive(true);
    transform().SetLocalScale(glm::vec3(1.1f));
    // Passes this button to the row so that the one selected before it can be dropped.
    stateButtonsHolder->DeactivateLastBG(*this);
}

void StattePressButton::ActivateWaitCorrectInput() {
    waitCorrect = true;
    SwipeHintImage::instance->ChangeHandPos(RectTransform::Of(gameObject()));
    UIManager::instance->controllsBGImage->SetActive(true);
    // The hand says which button; the words say what it is called.
    if (Text* line = UIManager::instance->controllsHintText.get(); line && labelText)
        line->SetText("Tap " + labelText->text() + "!");
}

void StattePressButton::ResizeRect(float resizeValue) {
    // Looks the rect up afresh, because myRect may stay empty until Start has run.
    RectTransform::Of(gameObject()).SetSizeDelta({resizeValue, resizeValue});
}

void StattePressButton::AcivateSprite() { bgSelectImage->SetSprite(activeSprite); }

void StattePressButton::DeactivateSprite() { bgSelectImage->SetSprite(deactiveSprite); }

}  // namespace medley
