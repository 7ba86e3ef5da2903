#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/ShareResult.h"

namespace medley {

// What to hand to the system's share sheet.
struct ShareRequest {
    using ResultHandler = std::function<void(ShareResult result, const std::string& chosenApp)>;

    std::vector<std::string> files{};
    std::string subject{};
    std::string text{};
    // Called on the game thread once the sheet closes; may be empty.
    ResultHandler onResult{};
};

}  // namespace medley
