/*
 * Lets JSON text override the game's tunable values, all or nothing. The text comes from a file
 * through LoadOverrides or straight into ApplyJson, which looks up each key in the table made by
 * Fields and writes through the pointer it finds there. The writes go to a staged copy, which
 * replaces the live values once the whole document has passed. A failure comes back as one message
 * that starts with the source's name; nullopt means success.
 */
#include "game/content/SceneSettings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Quote.h"
#include "engine/core/TextFile.h"
#include "engine/core/TextSplit.h"
#include "engine/platform/UrlOpener.h"
#include "game/core/SavedProgress.h"

namespace medley {

// The pointers lead into this very object, so the list must not outlive it, and a copy of the
// settings needs its own call. A member without a row here cannot be overridden, since its key is
// refused as unknown. A number's row needs its own limits: left at the defaults of 0 and 0, it
// would accept nothing but 0.
std::vector<SceneSettings::Field> SceneSettings::Fields() {
    return {
        {"GameManager.testMode", &testMode},
        {"GameManager.levelNumberTest", &levelNumberTest, 1, SavedProgress::kMaxLevel},
        {"MyObjectPool.makeBoolsAuto", &makeBoolsAuto},
        {"MyObjectPool.finishBurstPoolSize", &finishBurstPoolSize, 1, 64},
        {"MyObjectPool.dustPoolSize", &dustPoolSize, 1, 64},
        {"MyObjectPool.walkBurstPoolSize", &walkBurstPoolSize, 1, 64},
        {"PlayercharcterHolder.normalRunningSpeed", &playerNormalRunningSpeed, 0.1, 10},
        {"PlayercharcterHolder.skateSpeed", &playerSkateSpeed, 0.1, 10},
        {"PlayercharcterHolder.startRunSpeed", &playerStartRunSpeed, 0.1, 10},
        {"PlayercharcterHolder.slowDownspeed", &playerSlowDownspeed, 0.1, 10},
        {"PlayercharcterHolder.timeTochange", &playerTimeTochange, 0, 5},
        {"EnemyCharcter.normalRunningSpeed", &enemyNormalRunningSpeed, 0.2, 10},
        {"EnemyCharcter.skateSpeed", &enemySkateSpeed, 0.1, 10},
        {"EnemyCharcter.startRunSpeed", &enemyStartRunSpeed, 0.1, 10},
        {"AdsManager.SdkKey", &SdkKey},
        {"AdsManager.Android_banner", &Android_banner},
        {"AdsManager.Android_Inter", &Android_Inter},
        {"AdsManager.Android_rewarded", &Android_rewarded},
        {"AdsManager.Android_rewardedInter", &Android_rewardedInter},
        {"AdsManager.Android_MRec", &Android_MRec},
        {"AdsManager.IOS_banner", &IOS_banner},
        {"AdsManager.IOS_Inter", &IOS_Inter},
        {"AdsManager.IOS_rewarded", &IOS_rewarded},
        {"AdsManager.IOS_rewardedInter", &IOS_rewardedInter},
        {"AdsManager.IOS_MRec", &IOS_MRec},
        {"AdNetwork.fillRate", &adFillRate, 0, 1},
        {"AdNetwork.latency", &adLatency, 0, 60},
        {"ScreenCaptureUtil.storeLink", &storeLink, 0, 0, true},
        {"RateUsButton.android_link", &android_link, 0, 0, true},
        {"RateUsButton.ios_link", &ios_link, 0, 0, true},
        {"OpenLinkButton.link", &link, 0, 0, true},
        {"RaceRecorder.replayPage", &replayPage, 0, 0, true},
        {"Renderer.renderScale", &renderScale, 0.25, 1},
        {"Renderer.renderScaleAuto", &renderScaleAuto},
    };
}

std::optional<std::string> SceneSettings::LoadOverrides(const std::string& path) {
    std::error_code ec;
    // The overload with an error_code does not throw when the path cannot be examined.
    const auto status = std::filesystem::status(path, ec);
    // A missing path and a directory pass this test and are left to TextFile::Read below.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_directory(status))
        return path + ": not a regular file";
    std::string problem;
    const auto text = TextFile::Read(path, TextFile::kMegabyte, problem);
    if (!text) return path + ": " + problem;
    return ApplyJson(*text, path);
}

std::optional<std::string> SceneSettings::ApplyJson(const std::string& text, const std::string& source) {
    // With the last argument false, bad JSON gives a discarded value instead of an exception.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return source + ": not valid JSON";
    if (!doc.is_object()) return source + ": the settings must be one JSON object of \"Class.field\": value";

    // Check everything first so that a bad file changes nothing.
    SceneSettings staged = *this;
    // Taken from the copy, not from this object: otherwise a key that fails late would leave the
    // earlier ones already applied.
    auto fields = staged.Fields();
    for (const auto& item : doc.items()) {
        // Named, not bound: lambdas cannot capture structured bindings on every compiler we build with.
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        const auto field = std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return key == f.key; });
        // The first bad key ends the check, so a message names one key even if several are wrong.
        if (field == fields.end()) return source + ": unknown setting " + Quote::Of(key, '"');
        const auto fail = [&](const std::string& why) { return source + ": setting " + Quote::Of(key, '"') + " " + why; };
        const auto inRange = [&](double v) { return v >= field->min && v <= field->max; };
        const auto range = [&] {
            return "must be between " + TextSplit::Number(field->min) + " and " + TextSplit::Number(field->max);
        };
        if (auto* b = std::get_if<bool*>(&field->target)) {
            if (!value.is_boolean()) return fail("must be true or false");
            **b = value.get<bool>();
        } else if (auto* i = std::get_if<int*>(&field->target)) {
            // The JSON must write it as an integer: 10 passes, 10.0 is refused.
            if (!value.is_number_integer()) return fail("must be a whole number");
            // The range is checked as a double, before narrowing to int: 5000000000 for
            // dustPoolSize is refused against 1 to 64 instead of being cut to some other number
            // first.
            const double v = static_cast<double>(value.get<long long>());
            if (!inRange(v)) return fail(range());
            **i = static_cast<int>(v);
        } else if (auto* f = std::get_if<float*>(&field->target)) {
            if (!value.is_number()) return fail("must be a number");
            const double v = value.get<double>();
            // Both limits are included: for renderScale 0.25 and 1 pass, 0.2 is refused.
            if (!std::isfinite(v) || !inRange(v)) return fail(range());
            **f = static_cast<float>(v);
        } else if (auto* s = std::get_if<std::string*>(&field->target)) {
            if (!value.is_string()) return fail("must be a string");
            // Rows flagged as addresses get this extra test; other strings, such as the ad unit
            // ids, are taken as they are.
            if (field->address && !IsOpenableUrl(value.get<std::string>()))
                return fail("must be an http or https address with a host, without blanks, quotes or semicolons");
            **s = value.get<std::string>();
        }
    }
    *this = staged;
    return std::nullopt;
}

}  // namespace medley
