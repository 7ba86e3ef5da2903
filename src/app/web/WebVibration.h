#pragma once
#include "engine/platform/Vibration.h"

namespace medley {

// navigator.vibrate where the browser has it (phones, mostly); elsewhere a pulse does nothing.
class WebVibration : public Vibration {
protected:
    void Pulse(int ms) override;
};

}  // namespace medley
