#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/PlayerState.h"
#include "game/core/RaceEvents.h"

namespace medley {

class Button;
class Scene;

// The simulator's built-in player: taps start, presses each area's state a reaction time after the
// player enters it (now and then a wrong one), and taps whatever leads on. In a tutorial wait it
// touches the screen, or presses the button the hand points at, a reaction time after the wait
// begins; the game clock stands still then, so that reaction is timed on the real clock.
// Its draws come from its own generator so the game's random sequence is the same with or without it.
class Autoplay {
public:
    Autoplay(std::uint32_t seed, double reactionSeconds, double mistakes);

    // Off: only the start button is tapped, so panels stay up (for pictures of them).
    bool tapsPanels = true;
    // On: takes the win panel's rewarded-ad offer whenever an ad is ready.
    bool tapsAds = false;

    void OnRaceEvent(const std::string& ev, const RaceEvents::Fields& fields);
    void OnSceneLoaded();
    // Queues at most one tap for the coming frame.
    void BeforeFrame(Scene& scene);

private:
    struct Pending {
        double due;  // scaled game time
        PlayerState state;
    };
    PlayerState Choose(PlayerState right);
    bool TapAdOffer(Scene& scene);
    bool AnswerTutorial();
    bool Tapped(std::string_view name) const;

    std::mt19937 rng_;
    double reaction_;
    double mistakes_;
    std::vector<Pending> pending_;
    // Unscaled time at which to answer the running tutorial wait; none while there is none.
    std::optional<double> answerDue_;
    bool answerIsTouch_ = false;
    // A touch goes down for one frame and up before the next.
    bool touching_ = false;
    // The buttons tapped since the scene loaded; literal names.
    std::vector<std::string_view> tapped_;
    // An ad the player asked for is on screen; nothing under it can be tapped.
    bool adOpen_ = false;
    // The lead-on buttons of the current scene load, looked up once per load.
    std::vector<std::pair<std::string_view, Ref<Button>>> leadOn_;
};

}  // namespace medley
