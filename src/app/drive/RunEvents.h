#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/drive/EventLog.h"
#include "game/core/RaceEvents.h"

namespace medley {

class KeyValueStore;
class Scene;

// The events of one run of the game, as `medley sim` writes them and the window's --events too:
// every race event; each store write once it is over (saved:false when it did not reach the
// store); every debug-log line; each change of the game clock's scale; each track built, each
// reload; the start and the end. Attached to the game while it lives.
class RunEvents {
public:
    // Told of each race event after it is written (a player that reacts to them, a count).
    using RaceListener = std::function<void(const std::string& ev, const RaceEvents::Fields& fields)>;

    // echoLog: debug-log lines go to standard error as well, as they would with nobody listening.
    RunEvents(EventLog& log, KeyValueStore& store, RaceListener also = {}, bool echoLog = false);
    ~RunEvents();
    RunEvents(const RunEvents&) = delete;
    RunEvents& operator=(const RunEvents&) = delete;

    // The first line, and what was logged before there was a log to write to (the store's open).
    static void Start(EventLog& log, std::uint32_t seed, int level, const std::vector<std::string>& earlier = {});

    // After each frame: a reload, then the level's track once it is built. True on a reload.
    bool AfterFrame(const Scene& scene);
    // The first race result's outcome, "none" until one came.
    const std::string& outcome() const { return outcome_; }
    // The last line; the level when no game is left to ask.
    void End(double seconds, int fallbackLevel);

private:
    EventLog& log_;
    KeyValueStore& store_;
    int sink_ = 0;
    std::optional<int> loads_;
    bool trackPending_ = true;
    std::string outcome_ = "none";
};

}  // namespace medley
