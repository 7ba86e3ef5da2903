#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/UrlOpener.h"
#include "game/content/SceneSettings.h"

namespace medley {
namespace {

TEST(SceneSettings, OverridesApplyAndBadFilesChangeNothing) {
    struct Case {
        const char* json;
        const char* problem;  // empty: accepted
    };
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
        SceneSettings s;
        const auto problem = s.ApplyJson(c.json, "assets/settings.json");
        if (!*c.problem) {
            EXPECT_FALSE(problem);
            EXPECT_TRUE(s.testMode);
            EXPECT_EQ(s.levelNumberTest, 7);
            continue;
        }
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->rfind("assets/settings.json: ", 0), 0u) << *problem;
        EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        EXPECT_FALSE(s.testMode) << "nothing of a bad file is applied";
        EXPECT_EQ(s.levelNumberTest, 1);
    }
}

TEST(SceneSettings, AMissingFileKeepsTheDefaultsAndTheShippedFileLoads) {
    SceneSettings s;
    EXPECT_FALSE(s.LoadOverrides("/nonexistent/medley/settings.json"));
    EXPECT_FALSE(s.testMode);
    EXPECT_EQ(s.dustPoolSize, SceneSettings{}.dustPoolSize);
    EXPECT_FALSE(s.LoadOverrides(std::string(MEDLEY_ASSETS_DIR) + "/settings.json"));
    for (const std::string* address : {&s.storeLink, &s.android_link, &s.ios_link, &s.link})
        EXPECT_TRUE(IsOpenableUrl(*address)) << *address;
}

}  // namespace
}  // namespace medley
