#pragma once
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/LocalNotifications.h"

namespace medley {

// A desktop has no notification centre: the schedule is kept in a file in the data folder, each
// notification is logged when first scheduled in a run, and the front-end shows those that have
// come due when the game starts.
class DesktopNotifications : public LocalNotifications {
public:
    struct Pending {
        int id;
        std::string channelId;
        Notification notification;
    };

    // Reads the schedule kept there; a missing file is an empty schedule, a damaged one is logged
    // and replaced at the next change.
    explicit DesktopNotifications(std::filesystem::path file);

    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(const Notification& notification, const std::string& channelId) override;
    void CancelAll() override;

    // The notifications whose time has come; a repeating one moves on to its next time after now,
    // the others leave the schedule.
    std::vector<Notification> TakeDue(std::chrono::system_clock::time_point now);

    const std::vector<Pending>& pending() const { return pending_; }

private:
    void Load();
    void Save();

    std::filesystem::path file_;
    std::vector<std::string> channels_;
    std::vector<Pending> pending_;
    std::set<int> logged_;
    bool warnedUnwritable_ = false;
};

}  // namespace medley
