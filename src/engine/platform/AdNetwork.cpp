/*
 * Maps an ad format to the event group its handlers subscribe to, falling back to a real group on
 * a mismatch so that callers get a valid reference.
 */
#include "engine/platform/AdNetwork.h"

#include <string>

#include "engine/core/Log.h"

namespace medley {

FullscreenAdEvents& AdNetwork::EventsOf(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return interstitial;
        case AdFormat::Rewarded: return rewarded;
        case AdFormat::RewardedInterstitial: return rewardedInterstitial;
        // Listed without a default so compilers can flag an unhandled new format.
        case AdFormat::Banner:
        case AdFormat::MRec: break;
    }
    Log::Debug("AdNetwork: " + std::string(ToString(format)) + " is not a full-screen format");
    return interstitial;
}

AdViewEvents& AdNetwork::ViewEventsOf(AdFormat format) {
    if (format == AdFormat::MRec) return mrec;
    if (format != AdFormat::Banner)
        Log::Debug("AdNetwork: " + std::string(ToString(format)) + " is not an ad view format");
    return banner;
}

}  // namespace medley
