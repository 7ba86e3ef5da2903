#pragma once
#include <string>
#include <string_view>

namespace medley {

// Why an ad did not load or show, as mediation SDKs report it.
enum class AdErrorCode {
    Unspecified,
    NoFill,
    AdLoadFailed,
    AdDisplayFailed,
    NetworkError,
    NetworkTimeout,
    NoNetwork,
    FullscreenAdAlreadyShowing,
    FullscreenAdNotReady,
};

// The enumerator's name, for log lines.
std::string_view ToString(AdErrorCode code);

struct AdErrorInfo {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message{};
};

}  // namespace medley
