/*
 * Names ad error codes; AdScript matches script words against these strings, so changing one
 * changes what scripts must say.
 */
#include "engine/platform/AdErrorInfo.h"

namespace medley {

std::string_view ToString(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::Unspecified: return "Unspecified";
        case AdErrorCode::NoFill: return "NoFill";
        case AdErrorCode::AdLoadFailed: return "AdLoadFailed";
        case AdErrorCode::AdDisplayFailed: return "AdDisplayFailed";
        case AdErrorCode::NetworkError: return "NetworkError";
        case AdErrorCode::NetworkTimeout: return "NetworkTimeout";
        case AdErrorCode::NoNetwork: return "NoNetwork";
        case AdErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
        case AdErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
    }
    // Reached by a value outside the enumerators. With no default case, compilers can warn when a
    // new code lacks a name.
    return "Unspecified";
}

}  // namespace medley
