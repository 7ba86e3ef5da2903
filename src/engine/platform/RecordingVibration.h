#pragma once
#include <vector>

#include "engine/platform/Vibration.h"

namespace medley {

// Keeps every pulse actually given, in milliseconds (tests and the simulator).
class RecordingVibration : public Vibration {
public:
    std::vector<int> pulses;

protected:
    void Pulse(int ms) override { pulses.push_back(ms); }
};

}  // namespace medley
