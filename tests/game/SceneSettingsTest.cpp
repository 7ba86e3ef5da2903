/*
 * Checks how tuning from JSON reaches `SceneSettings` and then a built scene. `ApplyJson` and
 * `LoadOverrides` return a problem text on failure and nothing on success, and a refused input
 * must leave the settings at their defaults. The first two tests cover text and files, including
 * the shipped file; the last passes accepted settings to a scene and reads the speeds back from
 * the racers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/UrlOpener.h"
#include "game/characters/EnemyCharcter.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/content/SceneSettings.h"
#include "GameSceneFixture.h"
#include "../TempFolder.h"

namespace medley {
namespace {

TEST(SceneSettings, OverridesApplyAndBadFilesChangeNothing) {
    struct Case {
        const char* json;
        const char* problem;  // empty: accepted
    };
    // Only the first row is accepted. One row pairs a good `testMode` with a bad level, and the
    // good value must not be applied either. The javascript row needs the `j` delimiter because
    // its text contains a parenthesis followed by a quote, which would end a plain raw string.
    const Case cases[] = {
        {R"({"GameManager.testMode": true, "GameManager.levelNumberTest": 7})", ""},
        {R"({"GameManager.levelNumbrTest": 7})", "unknown setting \"GameManager.levelNumbrTest\""},
        {R"({"GameManager.testMode": 1})", "setting \"GameManager.testMode\" must be true or false"},
        {R"({"GameManager.levelNumberTest": 2.5})", "setting \"GameManager.levelNumberTest\" must be a whole number"},
        {R"({"GameManager.testMode": true, "GameManager.levelNumberTest": 0})",
         "setting \"GameManager.levelNumberTest\" must be between 1 and"},
        {R"({"MyObjectPool.dustPoolSize": 1000})", "setting \"MyObjectPool.dustPoolSize\" must be between 1 and 64"},
        {R"({"AdNetwork.fillRate": 1.5})", "setting \"AdNetwork.fillRate\" must be between 0 and 1"},
        {R"({"AdNetwork.latency": -1})", "setting \"AdNetwork.latency\" must be between 0 and 60"},
        {R"({"Renderer.renderScale": 0.1})", "setting \"Renderer.renderScale\" must be between 0.25 and 1"},
        {R"({"PlayercharcterHolder.timeTochange": -0.5})",
         "setting \"PlayercharcterHolder.timeTochange\" must be between 0 and 5"},
        {R"({"EnemyCharcter.normalRunningSpeed": 0})",
         "setting \"EnemyCharcter.normalRunningSpeed\" must be between 0.2 and 10"},
        {R"({"AdsManager.SdkKey": 5})", "setting \"AdsManager.SdkKey\" must be a string"},
        {R"j({"RateUsButton.android_link": "javascript:alert(1)"})j",
         "setting \"RateUsButton.android_link\" must be an http or https address"},
        {R"({"OpenLinkButton.link": "http://"})", "setting \"OpenLinkButton.link\" must be an http or https address"},
        {R"({"ScreenCaptureUtil.storeLink": "https://example.com/a b"})",
         "setting \"ScreenCaptureUtil.storeLink\" must be an http or https address"},
        {R"([1, 2])", "must be one JSON object"},
        {R"({"GameManager.testMode": tru)", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new object for each row, so the defaults expected after a refusal cannot be hidden by
        // an earlier row's values.
        SceneSettings s;
        const auto problem = s.ApplyJson(c.json, "assets/settings.json");
        // Tests the first character of the expected text, so an empty string marks the accepted
        // row, whose values are checked before moving on.
        if (!*c.problem) {
            EXPECT_FALSE(problem);
            EXPECT_TRUE(s.testMode);
            EXPECT_EQ(s.levelNumberTest, 7);
            continue;
        }
        ASSERT_TRUE(problem);
        // Searching backwards from position 0 can match only at the very start, so this requires
        // the message to open with the name of the source.
        EXPECT_EQ(problem->rfind("assets/settings.json: ", 0), 0u) << *problem;
        // A partial match, which lets a row leave out the end of a message, such as the highest
        // level allowed.
        EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        EXPECT_FALSE(s.testMode) << "nothing of a bad file is applied";
        EXPECT_EQ(s.levelNumberTest, 1);
    }
}

// The game's own file as much as one the user named: without it the game would run on other
// tuning unsaid, and a pipe in its place would hold the start up waiting for a writer.
TEST(SceneSettings, AMissingFileOrOneThatIsNotARegularFileIsNamedAndTheShippedFileLoads) {
    const std::filesystem::path dir = MakeTempFolder("medley-settings");
    const std::string fifo = (dir / "settings.json").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* says;
    } cases[] = {{"/nonexistent/medley/settings.json", "no such file"}, {fifo, "not a regular file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        SceneSettings s;
        const auto problem = s.LoadOverrides(c.path);
        ASSERT_TRUE(problem);
        // The whole message is compared here: the path as given, a colon and the reason.
        EXPECT_EQ(*problem, c.path + ": " + c.says);
        EXPECT_FALSE(s.testMode);
        // Compared with a newly made object rather than a number, so changing the default does not
        // break the test.
        EXPECT_EQ(s.dustPoolSize, SceneSettings{}.dustPoolSize);
    }
    std::filesystem::remove_all(dir);
    SceneSettings s;
    // No returned problem means the file was accepted in full.
    EXPECT_FALSE(s.LoadOverrides(std::string(MEDLEY_ASSETS_DIR) + "/settings.json"));
    // Checked on the object after loading, so these are the addresses the game would hold with the
    // shipped file.
    for (const std::string* address : {&s.storeLink, &s.android_link, &s.ios_link, &s.link})
        EXPECT_TRUE(IsOpenableUrl(*address)) << *address;
}

TEST(SceneSettings, TheRacersSpeedsReachTheScene) {
    SceneSettings settings;
    const auto problem = settings.ApplyJson(R"({"PlayercharcterHolder.normalRunningSpeed": 2.5,
        "PlayercharcterHolder.skateSpeed": 2.7, "PlayercharcterHolder.startRunSpeed": 1.7,
        "PlayercharcterHolder.slowDownspeed": 0.8, "PlayercharcterHolder.timeTochange": 0.3,
        "EnemyCharcter.normalRunningSpeed": 1.5, "EnemyCharcter.skateSpeed": 2.1,
        "EnemyCharcter.startRunSpeed": 1.4})",
                                            "test");
    // `*problem` is evaluated only when the assertion fails, which is exactly when there is a text
    // to read.
    ASSERT_FALSE(problem) << *problem;
    // The settings are handed over while the scene is being built, and the racers are read without
    // any further step here.
    const GameSceneFixture game(12, 4, settings);
    const PlayercharcterHolder& player = *game.level().playercharcterHolder;
    EXPECT_FLOAT_EQ(player.normalRunningSpeed, 2.5f);
    // The JSON has no entry for `runSpeed`; it must have taken its value from
    // `normalRunningSpeed`.
    EXPECT_FLOAT_EQ(player.runSpeed, 2.5f);
    EXPECT_FLOAT_EQ(player.skateSpeed, 2.7f);
    EXPECT_FLOAT_EQ(player.startRunSpeed, 1.7f);
    EXPECT_FLOAT_EQ(player.slowDownspeed, 0.8f);
    EXPECT_FLOAT_EQ(player.timeTochange, 0.3f);
    for (const auto& opponent : game.level().enemyCharcter) {
        // Each opponent has drawn its own offset on its first frame.
        EXPECT_GE(opponent->normalRunningSpeed, 1.5f + EnemyCharcter::kSpeedOffsetMin - 1e-5f);
        EXPECT_LE(opponent->normalRunningSpeed, 1.5f + EnemyCharcter::kSpeedOffsetMax + 1e-5f);
        // The offset does not touch the skating and starting speeds, so these must match the JSON
        // for every opponent.
        EXPECT_FLOAT_EQ(opponent->skateSpeed, 2.1f);
        EXPECT_FLOAT_EQ(opponent->startRunSpeed, 1.4f);
    }
}

}  // namespace
}  // namespace medley
