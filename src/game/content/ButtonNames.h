#pragma once
#include <array>

namespace medley {

// The names the scene gives its buttons, for whatever finds a button by name (keys, pads, the
// autoplay player, scripts).
struct ButtonNames {
    static constexpr const char* adClose = "ad-close";
    static constexpr const char* adDebuggerClose = "ad-debugger-close";
    static constexpr const char* settingsClose = "settings-close";
    static constexpr const char* start = "start";
    static constexpr const char* next = "next";
    static constexpr const char* restart = "restart";
    static constexpr const char* close = "close";
    static constexpr const char* shopExit = "shop-exit";

    // The panel buttons a single "go on" press may mean, topmost first: an ad or the debugger
    // covers everything else.
    static constexpr std::array<const char*, 8> kMainButtons{adClose, adDebuggerClose, settingsClose, start,
                                                             next,    restart,         close,         shopExit};
};

}  // namespace medley
