/*
 * Walks the code's presses with one cursor, next_, and sends each when the count of completed
 * frames reaches it. Each call first ends the touch begun by the call before, then checks the
 * state buttons once they exist, then sends all that is due. A returned text means that the replay
 * cannot go on.
 */
#include "app/frame/ReplayDriver.h"

#include "app/frame/UiPointer.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/content/ButtonNames.h"
#include "game/core/LevelManager.h"
#include "game/ui/StattePressButton.h"

namespace medley {

namespace {
using ReplayButton = ReplayCode::Button;
constexpr glm::vec2 kNowhere{-10000.0f, -10000.0f};

// Null for state buttons and for a touch, which sends Find on to the level's list.
const char* NameOf(std::uint8_t button) {
    switch (static_cast<ReplayButton>(button)) {
        case ReplayButton::start: return ButtonNames::start;
        case ReplayButton::settings: return ButtonNames::settings;
        case ReplayButton::settingsClose: return ButtonNames::settingsClose;
        default: return nullptr;
    }
}

// A state button's number is its index in the level's list; no level, an index past the end or an
// empty slot gives null.
Button* Find(Scene& scene, std::uint8_t button) {
    if (const char* name = NameOf(button)) return UiPointer::FindButton(scene, name);
    if (!LevelManager::instance || button >= LevelManager::instance->buttons.size()) return nullptr;
    const auto& state = LevelManager::instance->buttons[button];
    return state ? state->gameObject().GetComponent<Button>() : nullptr;
}
}  // namespace

std::optional<std::string> ReplayDriver::Check() const {
    // Tests the whole code at once, so a bad press late in the race is found before it starts.
    // With three buttons, a press of index 3 is reported as state button 4.
    const std::size_t count = LevelManager::instance ? LevelManager::instance->buttons.size() : 0;
    for (const auto& p : code_.presses)
        if (ReplayCode::IsStateButton(p.button) && p.button >= count)
            return "it presses state button " + std::to_string(p.button + 1) + " and level " +
                   std::to_string(code_.level) + " has " + std::to_string(count);
    return std::nullopt;
}

std::optional<std::string> ReplayDriver::BeforeFrame(Scene& scene, long completed) {
    if (touching_) {
        // Let go away from the screen, so the touch clicks nothing: a click it made in the race is
        // a press of its own in the code.
        Input::ReleasePointer(kNowhere);
        touching_ = false;
    }
    // The level makes its state buttons in the scene's first frame.
    const bool buttonsMade = LevelManager::instance && !LevelManager::instance->buttons.empty();
    if (!checked_ && buttonsMade) {
        if (auto problem = Check()) return problem;
        checked_ = true;
    }
    // Several presses can go out in one call. The first that is not due ends the loop, so the
    // presses must be stored in the order they fall due.
    while (next_ < code_.presses.size()) {
        const ReplayCode::Press& p = code_.presses[next_];
        // A key's click came after its frame; a pointer's lands in the frame to come.
        const long due = p.key ? static_cast<long>(p.frame) : static_cast<long>(p.frame) - 1;
        if (due > completed) break;
        ++next_;
        if (p.button == static_cast<std::uint8_t>(ReplayButton::touch)) {
            // Held until the next call releases it, which is one frame later. It needs no button,
            // so the lookup below is skipped.
            Input::PressPointer(Screen::size() * 0.5f);
            touching_ = true;
            continue;
        }
        // Without this, a press that came too early would be reported as a missing button.
        if (ReplayCode::IsStateButton(p.button) && !checked_)
            return "it presses a state button before level " + std::to_string(code_.level) + " has shown them";
        Button* button = Find(scene, p.button);
        if (!button) return std::string("it presses the ") + (NameOf(p.button) ? NameOf(p.button) : "state") +
                            " button where there is none";
        if (p.key) scene.System<UiSystem>().Click(*button);
        else scene.System<UiSystem>().QueueClick(*button);
    }
    return std::nullopt;
}

}  // namespace medley
