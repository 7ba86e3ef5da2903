/*
 * Sets up a notification channel, then schedules one daily notification on it. The channel comes
 * first because Schedule refers to it by kChannelId, and Android 8 and later show nothing on a
 * channel that does not exist. Each scheduling is also reported to the event feed.
 */
#include "game/services/NotificationMnager.h"

#include <chrono>

#include "engine/platform/Platform.h"
#include "game/core/RaceEvents.h"

namespace medley {

namespace {
constexpr std::chrono::hours kDay{24};
}  // namespace

void NotificationMnager::Start() {
    Create_AndroidChannel();
    Send_AndroidNotification();
}

void NotificationMnager::Create_AndroidChannel() {
    Platform::notifications().RegisterChannel(
        {kChannelId, "Default Channel", "Generic notifications", NotificationImportance::Default});
}

void NotificationMnager::Send_AndroidNotification() {
    Notification n;
    n.id = kNotificationId;
    n.title = "Hi";
    n.text = "this is a test Notification";
    n.smallIcon = "icon0";
    n.largeIcon = "icon00";
    // Counted from this call, so the first showing is a full day after the scene's start.
    n.fireTime = std::chrono::system_clock::now() + kDay;
    n.repeatInterval = kDay;
    n.autoCancel = true;
    n.intentData = R"({"title": "Notification 1", "data": "200"})";
    const int id = Platform::notifications().Schedule(n, kChannelId);
    // Reports the id Schedule returned; both times go out in seconds, 24 hours as 86400.
    RaceEvents::Emit("notify", [&] {
        return RaceEvents::Fields{{"id", id},
                                  {"channel", kChannelId},
                                  {"title", n.title},
                                  {"in", std::chrono::seconds(kDay).count()},
                                  {"repeat", std::chrono::seconds(kDay).count()}};
    });
}

}  // namespace medley
