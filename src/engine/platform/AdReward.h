#pragma once
#include <string>

namespace medley {

// The reward a rewarded ad grants, as configured on the network.
struct AdReward {
    std::string label{};
    int amount = 0;
};

}  // namespace medley
