#include "engine/platform/RecordingNotifications.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace medley {

void RecordingNotifications::RegisterChannel(const NotificationChannel& channel) {
    const auto same = std::find_if(channels.begin(), channels.end(),
                                   [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (same != channels.end()) *same = channel;
    else channels.push_back(channel);
}

int RecordingNotifications::Schedule(const Notification& notification, const std::string& channelId) {
    const bool known = std::any_of(channels.begin(), channels.end(),
                                   [&](const NotificationChannel& c) { return c.id == channelId; });
    if (!known) {
        Log::Debug("Notification \"" + notification.title + "\": no channel \"" + channelId + "\"; not scheduled");
        return -1;
    }
    scheduled.push_back({nextId_, channelId, notification});
    return nextId_++;
}

}  // namespace medley
