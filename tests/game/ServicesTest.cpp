/*
 * Drives the built game scene by headless taps and checks what it hands to the platform: the daily
 * reminder, the shared picture and the opened addresses. The fixture listens to race events and
 * keeps the notify, share and open ones, while the recording fakes behind Platform keep the
 * details. A share runs from the tap through the screen capture and a PNG in the cache folder to a
 * request at the sheet, and the sheet's answer comes back as a log line and as words on the
 * screen. Platform and the event listener are static state, so tests replace parts of Platform
 * after building their scene, and TearDown clears both.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <nlohmann/json.hpp>

#include "../TempFolder.h"
#include "GameSceneFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/RecordingNotifications.h"
#include "engine/platform/RecordingShareSheet.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/ui/ShareToast.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/ui/RectTransform.h"
#include "game/core/RaceEvents.h"
#include "game/services/NotificationMnager.h"
#include "game/services/ScreenCaptureUtil.h"
#include "game/ui/UIManager.h"

namespace medley {
namespace {

using std::chrono::system_clock;

// Each field holds a different address, so a recorded string tells which one was used: the share's
// text is storeLink, the rate button opens android_link, the link button opens link.
SceneSettings WithAddresses() {
    SceneSettings s;
    s.storeLink = "https://store.example.com/medley";
    s.android_link = "https://store.example.com/medley/android";
    s.ios_link = "https://store.example.com/medley/ios";
    s.link = "https://medley.example.com/more-games";
    return s;
}

// The game scene with the events of the services counted.
class Services : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before any test builds its scene, so the first load's notify is counted too. Entries
        // are the event name, a space and compact JSON.
        RaceEvents::Listen([this](const std::string& ev, const RaceEvents::Fields& f) {
            if (ev == "notify" || ev == "share" || ev == "open") events.push_back(ev + " " + f.ToJson().dump());
        });
    }
    void TearDown() override {
        // The listener holds this fixture's pointer; left in place, a later event would write into
        // a destroyed vector.
        RaceEvents::Listen({});
        // A test's SpyCapture is a local of its body and is gone by now, so its address must not
        // stay registered for the next test.
        Platform::Reset();
    }
    // Taps a screen position, not the object itself, so the named object must exist, be laid out
    // and have nothing over its centre. The step afterwards lets the scene handle the tap.
    void TapOn(GameSceneFixture& game, const char* name) {
        const UiRect r = RectTransform::Of(*game.runner->scene().Find(name, true)).ScreenRect();
        game.runner->Tap(r.center());
        game.runner->Step();
    }
    std::vector<std::string> events;
};

TEST_F(Services, TheDailyReminderIsReplacedAtEachLoadNotPiledUp) {
    // Taken before the first load, with its partner after the last one, so a reminder set a day
    // ahead by a load must fall between the two moments plus 24 hours.
    const auto before = system_clock::now();
    GameSceneFixture game(2);
    // The fixture has loaded the scene once already, so twenty more make 21 loads.
    for (int i = 0; i < 20; ++i) {
        game.runner->scene().LoadScene(GameScene::kIndex);
        game.runner->Step();
    }
    const auto after = system_clock::now();
    ASSERT_EQ(game.runner->scene().loadCount(), 21);
    EXPECT_EQ(events.size(), 21u) << "scheduled once per load";

    const auto& notes = dynamic_cast<RecordingNotifications&>(Platform::notifications());
    ASSERT_EQ(notes.channels.size(), 1u);
    const NotificationChannel& channel = notes.channels[0];
    EXPECT_EQ(channel.id, "0");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "Generic notifications");
    EXPECT_EQ(channel.importance, NotificationImportance::Default);

    ASSERT_EQ(notes.scheduled.size(), 1u) << "one reminder after 21 loads";
    const auto& pending = notes.scheduled[0];
    EXPECT_EQ(pending.id, NotificationMnager::kNotificationId);
    EXPECT_EQ(pending.channelId, "0");
    const Notification& n = pending.notification;
    EXPECT_EQ(n.title, "Hi");
    EXPECT_EQ(n.text, "this is a test Notification");
    EXPECT_EQ(n.smallIcon, "icon0");
    EXPECT_EQ(n.largeIcon, "icon00");
    EXPECT_EQ(n.intentData, R"({"title": "Notification 1", "data": "200"})");
    EXPECT_TRUE(n.autoCancel);
    EXPECT_EQ(n.repeatInterval, std::chrono::hours(24));
    // The last load's: a day from its start.
    EXPECT_GE(n.fireTime, before + std::chrono::hours(24));
    EXPECT_LE(n.fireTime, after + std::chrono::hours(24));
}

// Reads the capture's moment: whether the HUD was up and what the picture is.
class SpyCapture : public ScreenCapture {
public:
    RgbaImage image;
    std::function<void()> onCapture;
    // The callback runs before the image is returned, so it sees the scene exactly as it stands
    // when the picture is taken. Without a callback the preset image is simply returned.
    RgbaImage Capture() override {
        if (onCapture) onCapture();
        return image;
    }
};

// Six pixels whose green tells their place: 0, 40, 80 and so on to 200. Alpha runs only from 0 to
// 5, so a file that kept it or blended with it would differ plainly from the opaque RGB expected.
RgbaImage Picture(std::uint8_t red) {
    RgbaImage image{3, 2, {}};
    for (int i = 0; i < 6; ++i)
        image.pixels.insert(image.pixels.end(), {red, static_cast<std::uint8_t>(40 * i), 9, static_cast<std::uint8_t>(i)});
    return image;
}

// RGB bytes as read from a PNG file, with its size and channels.
struct Decoded {
    int width = 0, height = 0, channels = 0;
    std::vector<std::uint8_t> rgb;
};
// A file that cannot be read gives an empty rgb, so callers check its size before indexing.
Decoded ReadPng(const std::filesystem::path& path) {
    Decoded d;
    // The last argument, 0, keeps the file's own channel count; asking for a fixed number would
    // hide whether alpha was written.
    stbi_uc* pixels = stbi_load(path.c_str(), &d.width, &d.height, &d.channels, 0);
    if (!pixels) return d;
    // The bytes are copied out because the decoder's buffer has to be given back through
    // stbi_image_free.
    d.rgb.assign(pixels, pixels + static_cast<size_t>(d.width * d.height * d.channels));
    stbi_image_free(pixels);
    return d;
}

TEST_F(Services, ShareHidesTheHudForThePictureSavesItAndShowsTheHudAFrameLater) {
    GameSceneFixture game(2, 1, WithAddresses());
    const auto folder = MakeTempFolder("share");
    Platform::SetCacheDirectory(folder / "cache");
    SpyCapture capture;
    Platform::UseScreenCapture(&capture);
    // Stays valid for both shares because this test never reloads the scene.
    GameObject& hud = UIManager::instance->gameObject();
    std::vector<bool> hudUpAtCapture;
    capture.onCapture = [&] { hudUpAtCapture.push_back(hud.activeSelf()); };
    auto& sheet = dynamic_cast<RecordingShareSheet&>(Platform::shareSheet());
    const std::filesystem::path file = folder / "cache" / "shared img.png";

    // Two shares with different reds tell a fresh file from a stale one: if the second were not
    // written, the first byte would still be 200 and not 17.
    for (const std::uint8_t red : {200, 17}) {
        // Widened to int because a uint8_t would be printed as a character.
        SCOPED_TRACE(int{red});
        capture.image = Picture(red);
        // Requests pile up over both rounds, so the wait looks for growth and not for a fixed
        // count.
        const size_t asked = sheet.requests.size();
        TapOn(game, "share");
        // Waits at most ten frames and stops in the very frame of the request, which the
        // hidden-HUD check below depends on.
        int frames = 0;
        while (sheet.requests.size() == asked && frames++ < 10) game.runner->Step();
        ASSERT_EQ(sheet.requests.size(), asked + 1);
        EXPECT_FALSE(hud.activeSelf()) << "still hidden in the frame the sheet is asked for";
        game.runner->Step();
        EXPECT_TRUE(hud.activeSelf()) << "back one frame later";

        const ShareRequest& r = sheet.requests.back();
        EXPECT_EQ(r.files, std::vector<std::string>{file.string()});
        EXPECT_EQ(r.subject, "Subject goes here");
        EXPECT_EQ(r.text, "https://store.example.com/medley");
        // The same file each time, overwritten: it holds this share's picture, RGB without alpha.
        const Decoded png = ReadPng(file);
        EXPECT_EQ(png.width, 3);
        EXPECT_EQ(png.height, 2);
        EXPECT_EQ(png.channels, 3);
        // 3 x 2 pixels of 3 bytes; it must hold before the bytes are indexed.
        ASSERT_EQ(png.rgb.size(), 18u);
        EXPECT_EQ(png.rgb[0], red);
        // Green of the last pixel, byte 16, from 40 * 5. With the rows upside down it would be
        // pixel 2's 80.
        EXPECT_EQ(png.rgb[3 * 5 + 1], 200);
    }
    EXPECT_EQ(hudUpAtCapture, (std::vector<bool>{false, false}));
    EXPECT_EQ(events.size(), 3u) << "the load's notify and two shares";

    // Has to be listening before the answer is given, since the result is logged in response to
    // it.
    LogCapture log;
    sheet.Answer(ShareResult::Shared, "Mail");
    EXPECT_TRUE(log.Contains("Share result: Shared, selected app: Mail"));
}

// The sheet's answer shows on the screen for a moment, whatever the game's clock does meanwhile.
TEST_F(Services, TheSharesAnswerShowsOnTheScreenAndFades) {
    // A shared result reads differently by app: "file" means the picture was saved, another name
    // that it was shared.
    const struct {
        ShareResult result;
        const char* app;
        const char* words;
    } cases[] = {{ShareResult::Shared, "file", "Picture saved"},
                 {ShareResult::Shared, "Mail", "Shared!"},
                 {ShareResult::NotShared, "", "Not shared"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        // Each case needs a fresh scene and an empty request list, as the wait below ends at the
        // first request.
        GameSceneFixture game(2, 1, WithAddresses());
        const auto folder = MakeTempFolder("share-answer");
        Platform::SetCacheDirectory(folder / "cache");
        SpyCapture capture;
        capture.image = Picture(9);
        Platform::UseScreenCapture(&capture);
        auto& sheet = dynamic_cast<RecordingShareSheet&>(Platform::shareSheet());
        GameObject& view = game.runner->scene().Find("ShareToast", true)->transform().Find("view")->gameObject();
        TapOn(game, "share");
        for (int i = 0; i < 10 && sheet.requests.empty(); ++i) game.runner->Step();
        ASSERT_EQ(sheet.requests.size(), 1u);
        EXPECT_FALSE(view.activeInHierarchy()) << "nothing before the answer";
        sheet.Answer(c.result, c.app);
        game.runner->Step(2);
        ASSERT_TRUE(view.activeInHierarchy());
        EXPECT_EQ(view.transform().Find("words")->gameObject().GetComponent<Text>()->text(), c.words);
        Time::timeScale = 0.0f;  // the settings opened meanwhile
        // With the time scale at 0 only unscaled time moves, so a toast counting game time would
        // still be showing. The extra 0.1 s leaves room for whole frames.
        game.runner->StepSeconds(ShareToast::kShowSeconds + ShareToast::kFadeSeconds + 0.1);
        EXPECT_FALSE(view.activeInHierarchy()) << "gone after a moment";
        // The scale is static and would otherwise freeze the next case.
        Time::timeScale = 1.0f;
    }
}

TEST_F(Services, APictureThatCannotBeSavedIsNotOfferedToTheSheet) {
    GameSceneFixture game(2, 1, WithAddresses());
    const auto folder = MakeTempFolder("share-blocked");
    // A file where the cache folder should be.
    std::ofstream(folder / "cache") << "x";
    Platform::SetCacheDirectory(folder / "cache");
    LogCapture log;
    TapOn(game, "share");
    game.runner->Step(5);
    EXPECT_TRUE(dynamic_cast<RecordingShareSheet&>(Platform::shareSheet()).requests.empty());
    EXPECT_FALSE(log.Entries().empty());
    // A failed share must bring the HUD back as well, or the player would be left without buttons.
    EXPECT_TRUE(UIManager::instance->gameObject().activeSelf());
}

// The cache folder may sit where others can reach: a link at the picture's name is replaced,
// never written through, and a folder that is a link or open to others is not used at all.
TEST_F(Services, TheSharedPictureIsNeverWrittenThroughALinkNorIntoAFolderOthersControl) {
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        void (*prepare)(const fs::path& cache, const fs::path& victim);
        bool saved;
    } cases[] = {
        {"a link at the picture's name",
         [](const fs::path& cache, const fs::path& victim) {
             fs::create_directory(cache);
             // Set explicitly because the mode of a new folder depends on the umask; here only the
             // link is on trial.
             fs::permissions(cache, fs::perms::owner_all);
             fs::create_symlink(victim, cache / ScreenCaptureUtil::kFileName);
         },
         true},
        {"the folder is a link",
         [](const fs::path& cache, const fs::path& victim) { fs::create_directory_symlink(victim.parent_path(), cache); },
         false},
        {"the folder is open to every user",
         [](const fs::path& cache, const fs::path&) {
             fs::create_directory(cache);
             fs::permissions(cache, fs::perms::all);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameSceneFixture game(2, 1, WithAddresses());
        const fs::path folder = MakeTempFolder("share-link");
        const fs::path victim = folder / "elsewhere" / "precious.txt";
        fs::create_directory(victim.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the share starts.
        std::ofstream(victim) << "precious";
        c.prepare(folder / "cache", victim);
        Platform::SetCacheDirectory(folder / "cache");
        SpyCapture capture;
        capture.image = Picture(90);
        Platform::UseScreenCapture(&capture);
        LogCapture log;
        TapOn(game, "share");
        game.runner->Step(5);

        std::ifstream in(victim);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious") << "the other file is untouched";
        // With the folder itself a link, a picture written through it would land here and make two
        // entries.
        EXPECT_EQ(std::distance(fs::directory_iterator(victim.parent_path()), fs::directory_iterator()), 1)
            << "nothing else was written beside it";
        const auto& requests = dynamic_cast<RecordingShareSheet&>(Platform::shareSheet()).requests;
        EXPECT_EQ(requests.size(), c.saved ? 1u : 0u);
        if (c.saved) {
            const fs::path file = folder / "cache" / ScreenCaptureUtil::kFileName;
            // symlink_status looks at the name itself. Following the link would find the regular
            // file behind it and pass even if the link were still there.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << "the link was replaced by the picture";
            EXPECT_EQ(ReadPng(file).width, 3);
        } else {
            EXPECT_TRUE(log.Contains("the picture is not saved there")) << "said why";
        }
        // The capture dies at the end of this round, so it is unregistered first.
        Platform::UseScreenCapture(nullptr);
        fs::remove_all(folder);
    }
}

TEST_F(Services, RateAndLinkOpenTheirAddresses) {
    GameSceneFixture game(2, 1, WithAddresses());
    const auto& opener = dynamic_cast<RecordingUrlOpener&>(Platform::urlOpener());
    // Both a general and an iOS address are set as well, so the expected list also shows that the
    // Android one is chosen.
    TapOn(game, "rate");
    TapOn(game, "settings");
    TapOn(game, "link");
    EXPECT_EQ(opener.opened,
              (std::vector<std::string>{"https://store.example.com/medley/android", "https://medley.example.com/more-games"}));
    // The load's notify comes first, which puts the rate button's open at index 1.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1], R"(open {"url":"https://store.example.com/medley/android"})");
}

}  // namespace
}  // namespace medley
