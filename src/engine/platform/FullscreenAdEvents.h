#pragma once
#include <string>

#include "engine/platform/AdErrorInfo.h"
#include "engine/platform/AdEvent.h"
#include "engine/platform/AdInfo.h"
#include "engine/platform/AdReward.h"

namespace medley {

// The events of one full-screen format (interstitial, rewarded, rewarded interstitial). Every
// handler gets the ad unit id first.
struct FullscreenAdEvents {
    AdEvent<const std::string&, const AdInfo&> loaded;
    AdEvent<const std::string&, const AdErrorInfo&> loadFailed;
    AdEvent<const std::string&, const AdInfo&> displayed;
    AdEvent<const std::string&, const AdErrorInfo&, const AdInfo&> displayFailed;
    AdEvent<const std::string&, const AdInfo&> clicked;
    // The player closed the ad.
    AdEvent<const std::string&, const AdInfo&> hidden;
    AdEvent<const std::string&, const AdInfo&> revenuePaid;
    // Rewarded formats only; an interstitial never fires it.
    AdEvent<const std::string&, const AdReward&, const AdInfo&> receivedReward;
};

}  // namespace medley
