/*
 * Schedules notifications through StoredNotifications, opens the same store again as a new launch
 * would, and checks what was kept. The store is a file in the first two tests and a MapArea
 * standing for the browser's storage in the third. Damaged files and refused writes must each end
 * in a log entry and a schedule that still works.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "../MapArea.h"
#include "../TempFolder.h"
#include "../game/GameSceneFixture.h"
#include "app/frame/StoredNotifications.h"
#include "engine/core/Log.h"
#include "game/services/NotificationMnager.h"

namespace medley {
namespace {

using std::chrono::hours;
using std::chrono::system_clock;

// Each scene load schedules the reminder again under one fixed id, so twenty loads must leave one
// pending entry and one log line.
TEST(StoredNotifications, TwentyRacesKeepOneReminderInTheFileLoggedOnceAndItShowsWhenDue) {
    // The test does not make the data folder itself, so storing the schedule has to.
    const auto file = MakeTempFolder("notes") / "data" / "notifications.json";
    const auto started = system_clock::now();
    {
        auto notes = StoredNotifications::InFile(file);
        LogCapture log;
        GameSceneFixture game(2);
        // Platform is given the address of a local, so Reset must come before this block ends and
        // notes is destroyed.
        Platform::UseNotifications(&notes);
        for (int i = 0; i < 20; ++i) {
            game.runner->scene().LoadScene(GameScene::kIndex);
            game.runner->Step();
        }
        int logged = 0;
        // rfind with position 0 matches only at the start of the entry, and the comparison adds 1
        // or 0.
        for (const std::string& e : log.Entries()) logged += e.rfind("notification 1 \"Hi\" scheduled for ", 0) == 0;
        EXPECT_EQ(logged, 1);
        Platform::Reset();
    }

    // The next launch reads the schedule back.
    auto next = StoredNotifications::InFile(file);
    ASSERT_EQ(next.pending().size(), 1u);
    const Notification kept = next.pending()[0].notification;
    EXPECT_EQ(kept.id, NotificationMnager::kNotificationId);
    EXPECT_EQ(kept.intentData, R"({"title": "Notification 1", "data": "200"})");
    EXPECT_EQ(kept.repeatInterval, hours(24));
    // The second of slack leaves room for a fire time that loses its fraction in the file.
    EXPECT_GE(kept.fireTime, started + hours(24) - std::chrono::seconds(1));

    EXPECT_TRUE(next.TakeDue(started + hours(23)).empty());
    // Launched three days later: shown once, and due again the day after.
    const auto late = kept.fireTime + hours(50);
    const auto due = next.TakeDue(late);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].title, "Hi");
    EXPECT_TRUE(next.TakeDue(late).empty());
    EXPECT_EQ(StoredNotifications::InFile(file).pending().at(0).notification.fireTime, kept.fireTime + hours(72));
}

TEST(StoredNotifications, ADamagedScheduleIsLoggedAndStartsEmpty) {
    const auto file = MakeTempFolder("notes-bad") / "notifications.json";
    // One whole entry, then the same with one field wrong: the browser build reads them without
    // exceptions, so each wrong kind must be caught by looking.
    const std::string whole = R"({"id": 1, "channel": "c", "title": "t", "text": "x", "smallIcon": "s", )"
                              R"("largeIcon": "l", "fireTime": 5, "repeatSeconds": 60, "autoCancel": true, )"
                              R"("intentData": "d"})";
    // Swaps the first match of from and wraps the entry in a list. The text must occur in whole,
    // or replace throws on the failed find.
    const auto with = [&](const std::string& from, const std::string& to) {
        std::string text = whole;
        text.replace(text.find(from), from.size(), to);
        return "[" + text + "]";
    };
    // Besides wrong field types these cover missing fields, broken JSON, a top level that is not a
    // list, an id too large for 32 bits, and a good entry followed by a bad one, which must not be
    // kept alone.
    const std::string cases[] = {"[{\"id\": 1}]", "{not json", "{\"id\": 1}", "[1]", "[" + whole + ", 2]",
                                 with("\"id\": 1", "\"id\": \"1\""), with("\"id\": 1", "\"id\": 99999999999"),
                                 with("\"fireTime\": 5", "\"fireTime\": 5.5"), with("true", "1"),
                                 with("\"title\": \"t\"", "\"title\": null")};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // InFile reads it; opening it also empties the file of the previous case.
        std::ofstream(file) << text;
        LogCapture log;
        auto notes = StoredNotifications::InFile(file);
        EXPECT_TRUE(notes.pending().empty());
        EXPECT_TRUE(log.Contains("is damaged; the schedule starts empty"));
    }
}

TEST(StoredNotifications, InTheBrowsersStorageTheyLastAReloadAndARefusedWriteIsLoggedOnce) {
    MapArea area;
    Notification n;
    n.id = 7;
    n.title = "Hi";
    n.fireTime = system_clock::now() + hours(24);
    {
        auto notes = StoredNotifications::InStorage(area, "medley-notifications");
        notes.RegisterChannel({"0", "Default Channel", "", NotificationImportance::Default});
        // The second call has the same id and must replace the first, so one entry is pending
        // after the reload.
        EXPECT_EQ(notes.Schedule(n, "0"), 7);
        EXPECT_EQ(notes.Schedule(n, "0"), 7);
    }
    ASSERT_EQ(area.items.count("medley-notifications"), 1u);
    auto reloaded = StoredNotifications::InStorage(area, "medley-notifications");
    ASSERT_EQ(reloaded.pending().size(), 1u);
    EXPECT_EQ(reloaded.pending()[0].notification.title, "Hi");

    // From here writes fail. Later calls still change the schedule in memory, and the failure is
    // logged once rather than at each attempt.
    area.refuses = true;
    LogCapture log;
    reloaded.RegisterChannel({"0", "Default Channel", "", NotificationImportance::Default});
    reloaded.Schedule(n, "0");
    reloaded.CancelAll();
    int refused = 0;
    for (const std::string& e : log.Entries()) refused += e.find("cannot write the browser's storage") != std::string::npos;
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(reloaded.pending().empty()) << "the run goes on with its own schedule";
}

}  // namespace
}  // namespace medley
