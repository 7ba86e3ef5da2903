#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PngEncoder.h"
#include "engine/platform/RecordingNotifications.h"
#include "engine/platform/RecordingShareSheet.h"
#include "engine/platform/RecordingVibration.h"
#include "engine/platform/ScriptedAdNetwork.h"
#include "engine/platform/UrlOpener.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#include "../TempFolder.h"
#pragma GCC diagnostic pop

namespace medley {
namespace {

// Resets on both sides of a test. The reset on the way out matters because tests install pointers
// to recorders that are locals of the test body: those are destroyed before this destructor runs,
// and the process-wide service must not keep pointing at them.
struct PlatformFixture : ::testing::Test {
    PlatformFixture() { Platform::Reset(); }
    ~PlatformFixture() override { Platform::Reset(); }
};

TEST_F(PlatformFixture, VibrationSwitchIsProcessWideAndConfirmsSwitchingOn) {
    // Only 50 is recorded: 35 comes while the switch is off and is dropped. The second switch-off
    // changes nothing, so it adds no second stop.
    RecordingVibration first;
    Platform::UseVibration(&first);
    Platform::vibration().Vibrate(50);
    Platform::vibration().SetEnabled(false);
    Platform::vibration().Vibrate(35);
    Platform::vibration().SetEnabled(false);
    EXPECT_EQ(first.pulses, std::vector<int>{50});
    EXPECT_EQ(first.stops, 1) << "switching off ends the running pulse, once";

    // The new recorder starts out muted because the switch belongs to the process, not to the
    // service. Turning it on pulses once as confirmation; repeating the call is no change and
    // stays silent, leaving the confirm pulse and 40.
    RecordingVibration second;
    Platform::UseVibration(&second);
    Platform::vibration().Vibrate(100);
    EXPECT_TRUE(second.pulses.empty()) << "the switch outlives the service it was set through";
    Platform::vibration().SetEnabled(true);
    Platform::vibration().SetEnabled(true);
    Platform::vibration().Vibrate(40);
    EXPECT_EQ(second.pulses, (std::vector<int>{Vibration::kConfirmPulseMs, 40})) << "one pulse per switch-on";

    // Durations of zero or less are refused even with the switch on: each leaves one log entry and
    // no pulse, so the recorder still holds its two earlier ones.
    LogCapture log;
    Platform::vibration().Vibrate(0);
    Platform::vibration().Vibrate(-5);
    EXPECT_EQ(second.pulses.size(), 2u);
    EXPECT_EQ(log.Entries().size(), 2u);

    // Switched off first so that the next check proves Reset turns it back on; otherwise it would
    // pass without Reset doing anything.
    Platform::vibration().SetEnabled(false);
    Platform::Reset();
    EXPECT_TRUE(Vibration::enabled());
    EXPECT_NE(dynamic_cast<RecordingVibration*>(&Platform::vibration()), nullptr);
}

TEST(UrlCheck, OnlyPlainHttpAndHttpsAddressesAreOpenable) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=com.medley", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/a#b", true},
        {"https://user@example.com:8080/x", true},
        {"", false},
        {"example.com", false},
        {"/relative/path", false},
        {"//example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@/x", false},
        {"http:example.com", false},
        {" https://example.com", false},
        {"https://example.com --new-window", false},
        {"https://exa\tmple.com", false},
        {"https://example.com\n-o", false},
        {"https://example.com/\r\nX: y", false},
        {"https://ex\xC2\xA0" "ample.com", false},
        {"https://example.com/\"onload=\"x", false},
        {"https://example.com/'x'", false},
        {"https://example.com/`id`", false},
        {"https://example.com/;reboot", false},
        {"https://example.com/<script>", false},
        {"https://example.com\\@evil.com", false},
        {"https://-oProxyCommand=x", false},
        {"-https://example.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << '"' << c.url << '"';
    EXPECT_FALSE(IsOpenableUrl(std::string_view("https://a.com\0x", 15)));
}

TEST(AdErrorCodeNames, PrintAsTheirEnumerators) {
    EXPECT_EQ(ToString(AdErrorCode::NoFill), "NoFill");
    EXPECT_EQ(ToString(AdErrorCode::FullscreenAdNotReady), "FullscreenAdNotReady");
    EXPECT_EQ(ToString(AdErrorCode::NetworkTimeout), "NetworkTimeout");
}

TEST(ScriptedAdNetworkTest, DeliversCausedEventsLaterInOrderToTheRightFormat) {
    ScriptedAdNetwork net;
    std::vector<std::string> seen;
    net.sdkInitialized.Subscribe([&](const AdSdkConfiguration&) { seen.push_back("init"); });
    net.rewarded.loaded.Subscribe([&](const std::string& id, const AdInfo& info) {
        seen.push_back("rewarded loaded " + id + " " + std::string(ToString(info.format)));
    });
    // The id is kept so the handler can be removed later. Its retry takes the next queued result,
    // the success, and that is delivered within the same DeliverPending call.
    const int failId = net.rewarded.loadFailed.Subscribe([&](const std::string& id, const AdErrorInfo& e) {
        seen.push_back("rewarded failed " + id + " " + std::string(ToString(e.code)));
        net.LoadRewardedAd(id);  // a retry from inside the handler
    });
    net.interstitial.loaded.Subscribe([&](const std::string&, const AdInfo&) { seen.push_back("inter loaded"); });

    net.SetSdkKey("key");
    net.InitializeSdk();
    net.QueueLoadFailure(AdFormat::Rewarded, AdErrorCode::NoFill);
    net.QueueLoadSuccess(AdFormat::Rewarded);
    net.LoadRewardedAd("r1");
    net.LoadInterstitial("i1");  // nothing scripted: stays pending
    EXPECT_TRUE(seen.empty()) << "nothing arrives inside the call";
    EXPECT_FALSE(net.IsRewardedAdReady("r1"));

    // Three events: the initialisation, the failure, and the success caused by the retry. The
    // interstitial load has no scripted result and adds none.
    EXPECT_EQ(net.DeliverPending(), 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"init", "rewarded failed r1 NoFill", "rewarded loaded r1 Rewarded"}));
    EXPECT_TRUE(net.IsRewardedAdReady("r1"));
    net.ShowRewardedAd("r1");
    EXPECT_FALSE(net.IsRewardedAdReady("r1")) << "a shown ad is used up";

    int rewards = 0;
    // Rewarded and rewarded interstitial have separate events, so the 5 coins fired on the other
    // format don't reach this handler and the sum stays 2, not 7.
    net.rewarded.receivedReward.Subscribe([&](const std::string&, const AdReward& r, const AdInfo&) { rewards += r.amount; });
    net.rewarded.receivedReward.Fire("r1", AdReward{"coins", 2}, net.InfoFor(AdFormat::Rewarded, "r1"));
    net.rewardedInterstitial.receivedReward.Fire("ri", AdReward{"coins", 5}, net.InfoFor(AdFormat::RewardedInterstitial, "ri"));
    EXPECT_EQ(rewards, 2);

    // With the handler gone, the failure is delivered to nobody: no text is added and no retry
    // starts.
    net.rewarded.loadFailed.Unsubscribe(failId);
    net.QueueLoadFailure(AdFormat::Rewarded, AdErrorCode::NetworkError);
    net.LoadRewardedAd("r1");
    seen.clear();
    net.DeliverPending();
    EXPECT_TRUE(seen.empty());

    net.CreateBanner("b1", AdViewPosition::BottomCenter);
    net.SetBannerBackgroundColor("b1", {1, 1, 1, 1});
    net.ShowBanner("b1");
    net.CreateMRec("m1", AdViewPosition::BottomCenter);
    net.ShowMRec("m1");
    net.HideMRec("m1");
    EXPECT_TRUE(net.IsViewShown(AdFormat::Banner, "b1"));
    EXPECT_FALSE(net.IsViewShown(AdFormat::MRec, "m1"));
    // The three loads are the first one, the retry from inside the handler and the one after
    // unsubscribing.
    EXPECT_EQ(net.CallCount("Load Rewarded r1"), 3);
    EXPECT_EQ(net.CallCount("Load Interstitial i1"), 1);
    const std::vector<std::string> tail(net.calls.end() - 6, net.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Create Banner b1 BottomCenter", "SetBackgroundColor Banner b1 1 1 1 1",
                                              "ShowView Banner b1", "Create MRec m1 BottomCenter", "ShowView MRec m1",
                                              "HideView MRec m1"}));
    EXPECT_EQ(net.calls.front(), "SetSdkKey key");
}

TEST_F(PlatformFixture, RecordingNotificationsNeedAChannelAndShareSheetAnswersLater) {
    RecordingNotifications notes;
    LogCapture log;
    Notification n;
    n.title = "Hi";
    // A refused notification uses up no id: the first accepted one below still gets 1.
    EXPECT_EQ(notes.Schedule(n, "0"), -1);
    EXPECT_TRUE(log.Contains("no channel \"0\""));
    notes.RegisterChannel({"0", "Default Channel", "Generic notifications", NotificationImportance::Default});
    // Registering an id again updates the existing channel instead of adding another.
    notes.RegisterChannel({"0", "Renamed", "", NotificationImportance::High});
    EXPECT_EQ(notes.Schedule(n, "0"), 1);
    EXPECT_EQ(notes.Schedule(n, "0"), 2);
    ASSERT_EQ(notes.channels.size(), 1u);
    EXPECT_EQ(notes.channels[0].name, "Renamed");
    notes.CancelAll();
    EXPECT_TRUE(notes.scheduled.empty());

    RecordingShareSheet sheet;
    std::string answer;
    sheet.Share({{"/tmp/shared img.png"}, "Subject", "text", [&](ShareResult r, const std::string& app) {
                     answer = std::string(ToString(r)) + " " + app;
                 }});
    // Share only stores the request; the callback runs when Answer is called.
    EXPECT_TRUE(answer.empty());
    sheet.Answer(ShareResult::Shared, "Mail");
    EXPECT_EQ(answer, "Shared Mail");
}

// Builds 3x2 RGBA pixels that all differ, so swapped pixels or channels show up on decoding. Pixel
// 5, for example, is {200, 55, 7, 15}.
RgbaImage TestImage() {
    RgbaImage image;
    image.width = 3;
    image.height = 2;
    for (int i = 0; i < 6; ++i) {
        const auto v = static_cast<std::uint8_t>(40 * i);
        image.pixels.insert(image.pixels.end(), {v, static_cast<std::uint8_t>(255 - v), 7, static_cast<std::uint8_t>(10 + i)});
    }
    return image;
}

// Reads four bytes, most significant first, as PNG stores its integers: 00 00 00 03 gives 3. The
// caller must ensure that at + 3 is inside the vector. Bytes are widened before shifting so that a
// high first byte can't overflow a signed int.
std::uint32_t BigEndian(const std::vector<std::uint8_t>& b, size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

TEST(PngEncoderTest, EncodesAReadablePngOfTheImage) {
    const RgbaImage image = TestImage();
    for (const auto channels : {PngEncoder::Channels::Rgb, PngEncoder::Channels::Rgba}) {
        const int n = static_cast<int>(channels);
        const auto png = PngEncoder::Encode(image, channels);
        // 33 bytes are the 8-byte signature plus the whole IHDR chunk: length 4, type 4, data 13,
        // checksum 4. Stopping here on a shorter result keeps the fixed offsets below in range.
        ASSERT_GT(png.size(), 33u);
        const std::vector<std::uint8_t> signature(png.begin(), png.begin() + 8);
        EXPECT_EQ(signature, (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}));
        EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
        EXPECT_EQ(BigEndian(png, 16), 3u);
        EXPECT_EQ(BigEndian(png, 20), 2u);
        // PNG colour type 2 is RGB and 6 is RGB with alpha.
        EXPECT_EQ(png[25], n == 3 ? 2 : 6) << "colour type";

        int w = 0, h = 0, c = 0;
        // The final 0 asks for the channel count stored in the file, so c reveals what was really
        // encoded.
        stbi_uc* decoded = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &c, 0);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(c, n);
        // The source always has 4 bytes per pixel, the decoded data n. For RGB, blue of pixel 5 is
        // decoded[17] against pixels[22]; alpha is simply left out.
        for (int i = 0; i < 6; ++i)
            for (int k = 0; k < n; ++k) EXPECT_EQ(decoded[i * n + k], image.pixels[static_cast<size_t>(i * 4 + k)]);
        stbi_image_free(decoded);
    }

    LogCapture log;
    // 23 bytes no longer match 3 x 2 x 4 = 24. This and the image with no size each give an empty
    // result and one log entry.
    RgbaImage broken = image;
    broken.pixels.pop_back();
    EXPECT_TRUE(PngEncoder::Encode(broken, PngEncoder::Channels::Rgb).empty());
    EXPECT_TRUE(PngEncoder::Encode(RgbaImage{}, PngEncoder::Channels::Rgb).empty());
    EXPECT_EQ(log.Entries().size(), 2u);
}

TEST(PngEncoderTest, WriteFileMakesTheFolderAndReplacesTheFile) {
    const std::filesystem::path folder = MakeTempFolder("medley-png");
    const std::filesystem::path file = folder / "cache" / "shared img.png";
    RgbaImage big = TestImage();
    ASSERT_TRUE(PngEncoder::WriteFile(file, big, PngEncoder::Channels::Rgb));
    RgbaImage small;
    small.width = small.height = 1;
    small.pixels = {1, 2, 3, 4};
    ASSERT_TRUE(PngEncoder::WriteFile(file, small, PngEncoder::Channels::Rgb));
    // Comparing the whole file with a fresh encoding would expose any bytes left over from the
    // larger image written before.
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, PngEncoder::Encode(small, PngEncoder::Channels::Rgb));

    LogCapture log;
    // "cache" is by now a directory made by the first write, so it can't be replaced by a file;
    // the failure is returned and logged once.
    EXPECT_FALSE(PngEncoder::WriteFile(folder / "cache", small, PngEncoder::Channels::Rgb))
        << "a folder is in the way";
    EXPECT_EQ(log.Entries().size(), 1u);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace medley
