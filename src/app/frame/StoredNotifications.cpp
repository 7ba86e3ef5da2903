/*
 * Keeps a schedule of notifications as a JSON array behind a read and a write function, so a file
 * and a browser key share the same logic. The constructor loads the list once; from then on the
 * copy in memory leads, and each change to it writes the whole list out again. Channels are not
 * kept with it, so they have to be registered in every run before anything is scheduled on them.
 */
#include "app/frame/StoredNotifications.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <optional>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/StorageArea.h"

namespace medley {

namespace {
using Clock = std::chrono::system_clock;

// The keys must match the ones FromJson demands, since an entry lacking one makes Load drop the
// whole schedule. The fire time goes out in whole seconds since the epoch, so a fraction of a
// second is lost.
nlohmann::json ToJson(const StoredNotifications::Pending& p) {
    const Notification& n = p.notification;
    return {{"id", p.id},
            {"channel", p.channelId},
            {"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"fireTime", std::chrono::duration_cast<std::chrono::seconds>(n.fireTime.time_since_epoch()).count()},
            {"repeatSeconds", n.repeatInterval.count()},
            {"autoCancel", n.autoCancel},
            {"intentData", n.intentData}};
}

// Checked field by field rather than by catching: the browser build has no exceptions, and a
// throw there would end the page.
std::optional<StoredNotifications::Pending> FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    // contains comes first because reading a missing key of a const object is undefined in
    // nlohmann/json.
    const auto has = [&j](const char* key, auto test) { return j.contains(key) && test(j[key]); };
    const auto isText = [](const nlohmann::json& v) { return v.is_string(); };
    const auto isWhole = [](const nlohmann::json& v) { return v.is_number_integer(); };
    const auto isFlag = [](const nlohmann::json& v) { return v.is_boolean(); };
    for (const char* key : {"title", "text", "smallIcon", "largeIcon", "intentData", "channel"})
        if (!has(key, isText)) return std::nullopt;
    for (const char* key : {"id", "fireTime", "repeatSeconds"})
        if (!has(key, isWhole)) return std::nullopt;
    if (!has("autoCancel", isFlag)) return std::nullopt;
    const long long id = j["id"].get<long long>();
    // Read wide and checked before narrowing, so a number too big for an int is refused instead of
    // turning into some other id.
    if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max()) return std::nullopt;
    Notification n;
    n.id = static_cast<int>(id);
    n.title = j["title"].get<std::string>();
    n.text = j["text"].get<std::string>();
    n.smallIcon = j["smallIcon"].get<std::string>();
    n.largeIcon = j["largeIcon"].get<std::string>();
    n.fireTime = Clock::time_point(std::chrono::seconds(j["fireTime"].get<long long>()));
    n.repeatInterval = std::chrono::seconds(j["repeatSeconds"].get<long long>());
    n.autoCancel = j["autoCancel"].get<bool>();
    n.intentData = j["intentData"].get<std::string>();
    return StoredNotifications::Pending{n.id, j["channel"].get<std::string>(), n};
}

std::string LocalTime(Clock::time_point t) {
    const std::time_t c = Clock::to_time_t(t);
    std::tm local{};
    localtime_r(&c, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}
}  // namespace

StoredNotifications::StoredNotifications(std::string where, Read read, Write write)
    : where_(std::move(where)), read_(std::move(read)), write_(std::move(write)) {
    // Runs once the members are set: Load calls read_ and may name where_ in the log.
    Load();
}

StoredNotifications StoredNotifications::InFile(const std::filesystem::path& file) {
    // Both functions hold their own copy of the path, as they outlive the argument.
    const auto read = [file]() -> std::optional<std::string> {
        std::ifstream in(file);
        if (!in) return std::nullopt;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const auto write = [file](const std::string& text) {
        std::error_code ec;
        // A folder that cannot be made shows up as a failed open below, so ec is not looked at
        // here; the rename sets it anew.
        std::filesystem::create_directories(file.parent_path(), ec);
        // Written aside and moved over, so a cut-off write never leaves half a schedule.
        const std::filesystem::path aside = file.string() + ".new";
        {
            std::ofstream out(aside, std::ios::trunc);
            out << text;
            if (!out) return false;
        }
        std::filesystem::rename(aside, file, ec);
        return !ec;
    };
    return {file.string(), read, write};
}

StoredNotifications StoredNotifications::InStorage(StorageArea& storage, const std::string& key) {
    return {"the browser's storage (" + key + ")", [&storage, key] { return storage.Get(key); },
            [&storage, key](const std::string& text) { return storage.Set(key, text); }};
}

void StoredNotifications::Load() {
    const std::optional<std::string> text = read_();
    if (!text) return;
    // With exceptions turned off, bad text gives a discarded value, which is no array and so
    // counts as damaged.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    bool whole = doc.is_array();
    for (const auto& entry : whole ? doc : nlohmann::json::array()) {
        const auto pending = FromJson(entry);
        if (!pending) whole = false;
        else pending_.push_back(*pending);
    }
    // All or nothing: one bad entry among ten drops the nine good ones too. The kept text itself
    // stays as it is until the next Save.
    if (!whole) {
        pending_.clear();
        Log::Debug("notifications: " + where_ + " is damaged; the schedule starts empty");
    }
}

void StoredNotifications::Save() {
    nlohmann::json doc = nlohmann::json::array();
    for (const Pending& p : pending_) doc.push_back(ToJson(p));
    // The write is tried at every change, but a refusal is logged only once.
    if (!write_(doc.dump(2) + "\n") && !warnedUnwritable_) {
        warnedUnwritable_ = true;
        Log::Debug("notifications: cannot write " + where_ + "; the schedule lasts this run only");
    }
}

void StoredNotifications::RegisterChannel(const NotificationChannel& channel) {
    if (std::find(channels_.begin(), channels_.end(), channel.id) == channels_.end()) channels_.push_back(channel.id);
}

int StoredNotifications::Schedule(const Notification& notification, const std::string& channelId) {
    // Tested before anything changes, so an unknown channel leaves the list and the kept text
    // alone.
    if (std::find(channels_.begin(), channels_.end(), channelId) == channels_.end()) {
        Log::Debug("Notification \"" + notification.title + "\": no channel \"" + channelId + "\"; not scheduled");
        return -1;
    }
    int id = notification.id;
    if (id == 0) {
        id = 1;
        // An id of 0 asks for a free one: with 3 and 7 pending it becomes 8, with nothing pending
        // 1. Once 7 has left the list, 4 is next.
        for (const Pending& p : pending_) id = std::max(id, p.id + 1);
    }
    Pending entry{id, channelId, notification};
    // TakeDue hands out the notification without its entry, so the chosen id has to be in both.
    entry.notification.id = id;
    // An id already pending is replaced in its place, so scheduling it again moves it and makes no
    // second entry.
    const auto same = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.id == id; });
    if (same != pending_.end()) *same = entry;
    else pending_.push_back(entry);
    Save();
    if (logged_.insert(id).second) {
        std::string every;
        // Whole hours only: 5400 seconds is logged as 1 h.
        if (notification.repeatInterval.count() > 0)
            every = ", then every " + std::to_string(notification.repeatInterval.count() / 3600) + " h";
        Log::Debug("notification " + std::to_string(id) + " \"" + notification.title + "\" scheduled for " +
                   LocalTime(notification.fireTime) + every + " (kept in " + where_ + ")");
    }
    return id;
}

void StoredNotifications::CancelAll() {
    pending_.clear();
    Save();
}

std::vector<Notification> StoredNotifications::TakeDue(Clock::time_point now) {
    std::vector<Notification> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        Notification& n = it->notification;
        if (n.fireTime > now) {
            ++it;
            continue;
        }
        due.push_back(n);
        if (n.repeatInterval.count() > 0) {
            // Skips all the missed times at once. Due at 10:00 every 4 h and taken at 19:00, it
            // has missed 2, so it moves 3 intervals to 22:00 and is shown once. Taken exactly on
            // time, missed is 0 and it still moves one interval on, past now.
            const auto missed = (now - n.fireTime) / n.repeatInterval;
            n.fireTime += (missed + 1) * n.repeatInterval;
            ++it;
        } else {
            it = pending_.erase(it);
        }
    }
    // With nothing due the list is unchanged, and the write is spared.
    if (!due.empty()) Save();
    return due;
}

}  // namespace medley
