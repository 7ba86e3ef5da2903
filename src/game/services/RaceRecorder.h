#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/ReplayCode.h"

namespace medley {

class Button;

// Writes down the race of this scene load as it is played, for "Share race": every click that
// steers it (the start, the state buttons, the settings gear and its close) and every touch that
// ends a lesson's wait, in frames since the load, until the first panel shows. Made first in the
// scene, so it sees the generator as the load found it: only a load that begins from a fresh seed
// on a fresh fixed-step clock can be written as a code (the shells make every load so; `medley
// sim` its first).
class RaceRecorder : public Component {
public:
    static inline Ref<RaceRecorder> instance;

    // Scene setting: the game's page; a shared race is this address with "?replay=CODE".
    std::string replayPage;

    // The race so far as a code, once its first panel has shown; none before, or for a load that
    // did not begin fresh.
    std::optional<ReplayCode> Code() const;
    // Why Code has none, in words for the player.
    std::string WhyNoCode() const;
    // The address that plays this race, or empty.
    std::string ReplayAddress() const;
    // Bound to the panels' "Share race": hands the address to the share sheet.
    void ShareRace();

    // The first lesson's wait for a touch ended this frame.
    static void Touched();
    // A panel (win, loss or unlock) opened: the race is written.
    static void PanelShown();

    void Awake() override;
    void OnDestroy() override;

private:
    static constexpr std::size_t kPressesReserved = 256;
    void Clicked(Button& button, bool betweenFrames);
    void Add(std::uint8_t button, bool key);

    ReplayCode code_;
    long loadFrame_ = 0;
    bool fresh_ = false;
    bool started_ = false;
    bool finished_ = false;
    bool tooLong_ = false;
};

}  // namespace medley
