#pragma once
#include <chrono>
#include <string>

namespace medley {

// One local notification as the game asks for it.
struct Notification {
    // 0: a new notification with an id of the service's choosing. Any other id replaces the one
    // pending under it, so a reminder scheduled at every start stays one reminder.
    int id = 0;
    std::string title{};
    std::string text{};
    // Names of the app's icon resources.
    std::string smallIcon{};
    std::string largeIcon{};
    std::chrono::system_clock::time_point fireTime{};
    // Zero: fires once.
    std::chrono::seconds repeatInterval{0};
    // Removed from the list when tapped.
    bool autoCancel = false;
    // Handed back to the app when it is opened from the notification.
    std::string intentData{};
};

}  // namespace medley
