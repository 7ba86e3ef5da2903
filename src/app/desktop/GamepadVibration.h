#pragma once
#include <SDL.h>

#include "engine/platform/Vibration.h"

namespace medley {

// Pulses rumble the game controller in use; with none connected they do nothing.
class GamepadVibration : public Vibration {
public:
    // The controller to rumble, or null; the caller closes it.
    void SetController(SDL_GameController* controller) { controller_ = controller; }
    SDL_GameController* controller() const { return controller_; }

protected:
    void Pulse(int ms) override;
    void StopPulse() override;

private:
    SDL_GameController* controller_ = nullptr;
};

}  // namespace medley
