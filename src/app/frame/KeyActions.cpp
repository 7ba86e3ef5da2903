/*
 * Turns a key's request into a click on a live button, but only where a tap would get through.
 * State buttons come by index from the level's own list, the main button by name from a list whose
 * order decides.
 */
#include "app/frame/KeyActions.h"

#include <string>

#include "app/frame/UiPointer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/content/ButtonNames.h"
#include "game/core/LevelManager.h"
#include "game/ui/StattePressButton.h"

namespace medley {

bool KeyActions::PressStateButton(Scene& scene, int index) {
    if (!LevelManager::instance || index < 0) return false;
    const auto& buttons = LevelManager::instance->buttons;
    // A level may have fewer buttons than there are keys: with three, index 3 is refused and
    // logged as key 4.
    if (static_cast<size_t>(index) >= buttons.size() || !buttons[static_cast<size_t>(index)]) {
        Log::Debug("key " + std::to_string(index + 1) + ": this level has no state button there");
        return false;
    }
    Button* button = buttons[static_cast<size_t>(index)]->gameObject().GetComponent<Button>();
    // What stops a finger (a panel, an ad over the buttons) stops the key too.
    return button && UiPointer::IsReachable(scene, *button) && scene.System<UiSystem>().Click(*button);
}

bool KeyActions::PressMainButton(Scene& scene) {
    // A button that is found but covered is passed over, so a later name can still win. The first
    // reachable one ends the search, even if its click is refused.
    for (const char* name : ButtonNames::kMainButtons) {
        Button* button = UiPointer::FindButton(scene, name);
        if (button && UiPointer::IsReachable(scene, *button)) return scene.System<UiSystem>().Click(*button);
    }
    return false;
}

}  // namespace medley
