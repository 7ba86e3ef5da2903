#pragma once
#include <string>

namespace medley {

// The system's ranks for how loudly a channel may interrupt.
enum class NotificationImportance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

// A category of notifications the player can tune in the system settings.
struct NotificationChannel {
    std::string id{};
    std::string name{};
    std::string description{};
    NotificationImportance importance = NotificationImportance::Default;
};

}  // namespace medley
