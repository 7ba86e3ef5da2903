/*
 * Compares the button's pressed state with the last one each late frame and shifts the face by
 * depth only on a change.
 */
#include "game/effects/UIPressSink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace medley {

void UIPressSink::LateUpdate() {
    const UiSystem* ui = gameObject().scene().FindSystem<UiSystem>();
    Sink(ui && button && ui->pressed() == button.get() && Input::GetPointer() && button->IsInteractable());
}

void UIPressSink::OnDisable() { Sink(false); }

void UIPressSink::Sink(bool down) {
    // Without this test a held button would push the face lower every frame.
    if (down == down_ || !face) return;
    down_ = down;
    const glm::vec2 at = face->anchoredPosition();
    face->SetAnchoredPosition({at.x, at.y + (down ? -depth : depth)});
}

}  // namespace medley
