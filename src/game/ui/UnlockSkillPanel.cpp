/*
 * Runs the unlock panel as a chain of coroutines: enabling it starts either the timed progress
 * display or the delayed close button, and both routes end in the same fade, which opens the win
 * panel and switches this object off. The route is picked in OnEnable, so SetSkillFillValue has to
 * come before the object is enabled.
 */
#include "game/ui/UnlockSkillPanel.h"

#include <algorithm>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/RaceEvents.h"
#include "game/services/RaceRecorder.h"
#include "game/ui/UIManager.h"

namespace medley {

void UnlockSkillPanel::OnEnable() {
    RaceRecorder::PanelShown();
    RaceEvents::Emit("panel", [] { return RaceEvents::Fields{{"name", "unlock"}}; });
    StartSequence(skillProgressStill ? ShowProgress() : ShowCloseButton());
}

void UnlockSkillPanel::Start() {
    if (!canvasGroup) canvasGroup = GetComponent<CanvasGroup>();
}

void UnlockSkillPanel::SetSkillData(PlayerState skill) {
    const SkillData* data = skillsData ? skillsData->Find(skill) : nullptr;
    if (!data) {
        // The panel still opens and leads on; it only has nothing new to show.
        Log::Debug("UnlockSkillPanel: no skill record for " + std::string(ToString(skill)) +
                   "; the picture and name stay as they were");
        return;
    }
    if (skillImage) skillImage->SetSprite(data->image);
    if (skillImgTrans) skillImgTrans->SetSprite(data->image);
    if (skillName) skillName->SetText(data->name);
}

// The flag stays set after this call; no method of this class clears it.
void UnlockSkillPanel::SetSkillFillValue(float value) {
    skillFillAmount = value;
    skillProgressStill = true;
}

void UnlockSkillPanel::OnCloseButtonPressed() {
    Platform::vibration().Vibrate(50);
    StartSequence(FadeOutToWinPanel());
}

Sequence UnlockSkillPanel::ShowProgress() {
    if (skillImage) {
        skillImage->SetFillAmount(0.0f);
        Tweens::FillAmount(*skillImage, skillFillAmount, kFillSeconds);
    }
    // Counted from the start of the fill: of the 2.25 s, 1 s goes to the fill and 1.25 s are left
    // with the picture at its final amount.
    co_await Wait(kProgressShownSeconds);
    StartSequence(FadeOutToWinPanel());
}

Sequence UnlockSkillPanel::ShowCloseButton() {
    co_await Wait(kCloseButtonDelay);
    if (closeButton) closeButton->SetActive(true);
    else Log::Debug("UnlockSkillPanel: no closeButton set; the panel cannot be closed");
}

Sequence UnlockSkillPanel::FadeOutToWinPanel() {
    if (!canvasGroup) canvasGroup = GetComponent<CanvasGroup>();
    float t = 0.0f;
    do {
        t += Time::deltaTime();
        // With t at 0.1 the ratio is 0.1 / 0.5 = 0.2 and alpha is 0.8; the clamp stops a long last
        // frame from taking alpha below 0.
        if (canvasGroup) canvasGroup->SetAlpha(glm::mix(1.0f, 0.0f, std::clamp(t / kFadeSeconds, 0.0f, 1.0f)));
        co_await NextFrame();
    } while (t < kFadeSeconds);
    if (UIManager::instance) UIManager::instance->ShowWinPanel();
    gameObject().SetActive(false);
}

}  // namespace medley
