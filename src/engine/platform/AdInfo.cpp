/*
 * Gives each ad format its name as a view of a string literal, which stays valid for good.
 */
#include "engine/platform/AdInfo.h"

namespace medley {

std::string_view ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded";
        case AdFormat::RewardedInterstitial: return "RewardedInterstitial";
        case AdFormat::Banner: return "Banner";
        case AdFormat::MRec: return "MRec";
    }
    // Catches values outside the enumerators.
    return "Interstitial";
}

}  // namespace medley
