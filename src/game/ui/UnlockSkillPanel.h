#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/core/PlayerState.h"
#include "game/ui/SkillsData.h"

namespace medley {

class CanvasGroup;
class Image;
class Text;

// Announces the state a won race brings closer: fills the state's picture up to the new progress
// and closes by itself, or, for a finished unlock, shows it whole and waits for the close button.
// Either way it fades out into the win panel.
class UnlockSkillPanel : public Component {
public:
    static constexpr float kFillSeconds = 1.0f;
    static constexpr float kProgressShownSeconds = 2.25f;
    static constexpr float kCloseButtonDelay = 1.25f;
    static constexpr float kFadeSeconds = 0.5f;

    // Scene settings.
    Ref<Image> skillImgTrans;
    Ref<Image> skillImage;
    Ref<Text> skillName;
    // Expected inactive in the scene.
    Ref<GameObject> closeButton;
    std::shared_ptr<const SkillsData> skillsData;

    // Taken from the panel's own object on its first frame.
    Ref<CanvasGroup> canvasGroup;
    bool skillProgressStill = false;
    float skillFillAmount = 0.0f;

    void OnEnable() override;
    void Start() override;

    void SetSkillData(PlayerState skill);
    void SetSkillFillValue(float value);
    void OnCloseButtonPressed();

private:
    Sequence ShowProgress();
    Sequence ShowCloseButton();
    Sequence FadeOutToWinPanel();
};

}  // namespace medley
