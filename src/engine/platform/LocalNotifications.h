#pragma once
#include <string>

#include "engine/platform/Notification.h"
#include "engine/platform/NotificationChannel.h"

namespace medley {

// Notifications the system shows at a set time, even when the game is not running.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    // A channel registered again under the same id is replaced.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Returns the notification's id (its own when it names one), or -1 (logged) when no channel
    // has that id.
    virtual int Schedule(const Notification& notification, const std::string& channelId) = 0;
    virtual void CancelAll() = 0;
};

}  // namespace medley
