#pragma once
#include <vector>

#include "engine/platform/Vibration.h"

namespace medley {

// Keeps every pulse actually given, in milliseconds, and counts the stops (tests and the simulator).
class RecordingVibration : public Vibration {
public:
    std::vector<int> pulses;
    int stops = 0;

protected:
    void Pulse(int ms) override { pulses.push_back(ms); }
    void StopPulse() override { ++stops; }
};

}  // namespace medley
