#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/frame/ReplayDriver.h"

namespace medley {

class KeyValueStore;
class Scene;

// A replay code opened to be played, the same in `medley sim --replay`, the window and the page:
// the race's own store (in memory, holding only the level and the multiplier cap the code names,
// so nothing the player keeps is read or written), its seed, its presses, and when it is over.
class ReplaySession {
public:
    // The line every front-end gives a code it cannot play, before the reason.
    static constexpr const char* kCannotPlay = "This replay cannot be played: ";

    struct Opened;
    static Opened Open(std::string_view text);

    std::unique_ptr<KeyValueStore> MakeStore() const;
    std::uint32_t seed() const { return driver_.code().seed; }
    int level() const { return driver_.code().level; }

    // Before each frame; completed counts the frames stepped since the load. The reason, when the
    // code turns out not to fit the level it names.
    std::optional<std::string> BeforeFrame(Scene& scene, long completed) { return driver_.BeforeFrame(scene, completed); }
    // Fed the race's events: a replay is over once its race has both a result and a panel.
    void OnRaceEvent(std::string_view ev);
    bool over() const { return sawResult_ && sawPanel_; }

private:
    explicit ReplaySession(ReplayCode code) : driver_(std::move(code)) {}

    ReplayDriver driver_;
    bool sawResult_ = false;
    bool sawPanel_ = false;
};

struct ReplaySession::Opened {
    std::optional<ReplaySession> session;
    std::string problem;  // the whole line for the player: kCannotPlay and why
};

}  // namespace medley
