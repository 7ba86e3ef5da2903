#pragma once
#include <string>
#include <string_view>

namespace medley {

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, Banner, MRec };

std::string_view ToString(AdFormat format);
// Banner and MRec sit on screen as views; the others cover it.
constexpr bool IsFullscreen(AdFormat f) { return f != AdFormat::Banner && f != AdFormat::MRec; }

// What the network says about the ad an event concerns.
struct AdInfo {
    std::string adUnitId{};
    AdFormat format = AdFormat::Interstitial;
    std::string networkName{};
    std::string placement{};
    double revenue = 0.0;
};

}  // namespace medley
