#pragma once
#include <string_view>

namespace medley {

// What the share sheet reports once the player is done with it.
enum class ShareResult { Unknown, Shared, NotShared };

constexpr std::string_view ToString(ShareResult result) {
    switch (result) {
        case ShareResult::Unknown: return "Unknown";
        case ShareResult::Shared: return "Shared";
        case ShareResult::NotShared: return "NotShared";
    }
    return "Unknown";
}

}  // namespace medley
