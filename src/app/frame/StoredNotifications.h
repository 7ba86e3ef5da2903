#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/LocalNotifications.h"

namespace medley {

class StorageArea;

// Where no notification centre exists (a desktop, a browser) the schedule is kept as JSON text (in
// a file, in the browser's storage), each notification is logged when first scheduled in a run,
// and the front-end shows those that have come due when the game starts.
class StoredNotifications : public LocalNotifications {
public:
    // The kept text, none when nothing is kept yet; and a write of it, false when refused.
    using Read = std::function<std::optional<std::string>()>;
    using Write = std::function<bool(const std::string& text)>;

    struct Pending {
        int id;
        std::string channelId;
        Notification notification;
    };

    // Reads the schedule kept there; none kept is an empty schedule, a damaged one is logged and
    // replaced at the next change. `where` names the place in log lines.
    StoredNotifications(std::string where, Read read, Write write);
    // In this file (its folder made when needed), written aside and moved over.
    static StoredNotifications InFile(const std::filesystem::path& file);
    // Under this key of the browser's storage, which must outlive it.
    static StoredNotifications InStorage(StorageArea& storage, const std::string& key);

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

    std::string where_;
    Read read_;
    Write write_;
    std::vector<std::string> channels_;
    std::vector<Pending> pending_;
    std::set<int> logged_;
    bool warnedUnwritable_ = false;
};

}  // namespace medley
