#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "game/core/RaceEventFields.h"

namespace medley {

// A diagnostic feed of what happens in a race (presses, state switches, jumps, results, panels),
// for the simulator's event log and for tests. It changes nothing in the game; without a listener
// an event costs one branch.
class RaceEvents {
public:
    using Fields = RaceEventFields;
    using Listener = std::function<void(const std::string& ev, const Fields& fields)>;

    static bool listening() { return static_cast<bool>(Listener_()); }
    static void Listen(Listener listener) { Listener_() = std::move(listener); }
    // `make` builds the fields only when someone listens.
    template <class Make>
    static void Emit(std::string_view ev, Make&& make) {
        if (auto& l = Listener_()) l(std::string(ev), make());
    }
    static void Emit(std::string_view ev) {
        if (auto& l = Listener_()) l(std::string(ev), Fields{});
    }

private:
    static Listener& Listener_() {
        static Listener listener;
        return listener;
    }
};

}  // namespace medley
