#pragma once
#include <string>
#include <vector>

#include "engine/platform/LocalNotifications.h"

namespace medley {

// Keeps the channels and the pending notifications in memory (tests and the simulator).
class RecordingNotifications : public LocalNotifications {
public:
    struct Scheduled {
        int id;
        std::string channelId;
        Notification notification;
    };

    std::vector<NotificationChannel> channels;
    std::vector<Scheduled> scheduled;

    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(const Notification& notification, const std::string& channelId) override;
    void CancelAll() override { scheduled.clear(); }

private:
    int nextId_ = 1;
};

}  // namespace medley
