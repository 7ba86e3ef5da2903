#pragma once
#include <string>

namespace medley {

// What the SDK reports once it has initialised.
struct AdSdkConfiguration {
    bool initialized = true;
    std::string countryCode{};
};

}  // namespace medley
