/*
 * Puts one process-wide switch between callers and the device's own Pulse and StopPulse.
 */
#include "engine/platform/Vibration.h"

#include <string>

#include "engine/core/Log.h"

namespace medley {

bool Vibration::enabled_ = true;

void Vibration::Vibrate(int ms) {
    if (ms <= 0) {
        Log::Debug("Vibrate: " + std::to_string(ms) + " ms is not a duration; ignored");
        return;
    }
    if (enabled_) Pulse(ms);
}

void Vibration::SetEnabled(bool enabled) {
    // Read before the assignment, so repeating the current state neither pulses nor stops
    // anything.
    const bool wasOff = !enabled_;
    enabled_ = enabled;
    if (enabled && wasOff) Pulse(kConfirmPulseMs);
    if (!enabled && !wasOff) StopPulse();
}

}  // namespace medley
