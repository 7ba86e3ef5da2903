#pragma once
#include <string>

#include "engine/platform/AdErrorInfo.h"
#include "engine/platform/AdEvent.h"
#include "engine/platform/AdInfo.h"

namespace medley {

// The events of an on-screen ad view (banner, MRec). Every handler gets the ad unit id first.
struct AdViewEvents {
    AdEvent<const std::string&, const AdInfo&> loaded;
    AdEvent<const std::string&, const AdErrorInfo&> loadFailed;
    AdEvent<const std::string&, const AdInfo&> clicked;
    AdEvent<const std::string&, const AdInfo&> revenuePaid;
};

}  // namespace medley
