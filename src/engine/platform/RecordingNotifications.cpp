/*
 * Applies the scheduling rules to two in-memory lists. A channel has to be registered before
 * anything can be scheduled on it, and both lists are matched by id, so using an id again
 * overwrites the entry in place and keeps its position.
 */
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
    // Checked before anything else, so a refused call changes neither the list nor nextId_.
    if (!known) {
        Log::Debug("Notification \"" + notification.title + "\": no channel \"" + channelId + "\"; not scheduled");
        return -1;
    }
    if (notification.id != 0) {
        const auto same = std::find_if(scheduled.begin(), scheduled.end(),
                                       [&](const Scheduled& s) { return s.id == notification.id; });
        if (same != scheduled.end()) *same = {notification.id, channelId, notification};
        else scheduled.push_back({notification.id, channelId, notification});
        return notification.id;
    }
    // Chosen ids stay clear of any the game picked itself.
    while (std::any_of(scheduled.begin(), scheduled.end(), [&](const Scheduled& s) { return s.id == nextId_; }))
        ++nextId_;
    scheduled.push_back({nextId_, channelId, notification});
    // Moving on keeps the counter from repeating an id, even after CancelAll. With ids 1 and 2
    // pending from the game, the first chosen id is 3 and the counter goes to 4.
    return nextId_++;
}

}  // namespace medley
