#include "app/desktop/GamepadVibration.h"

namespace medley {

void GamepadVibration::Pulse(int ms) {
    if (!controller_) return;
    // A pad without rumble says so on every call; that is not worth a log line each pulse.
    SDL_GameControllerRumble(controller_, 0xFFFF, 0xFFFF, static_cast<Uint32>(ms));
}

void GamepadVibration::StopPulse() {
    if (controller_) SDL_GameControllerRumble(controller_, 0, 0, 0);
}

}  // namespace medley
