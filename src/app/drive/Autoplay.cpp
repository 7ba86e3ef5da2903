/*
 * Turns race events into delayed button taps, so a race can run with nobody at the controls.
 * Events only record what is owed: an entered area becomes a pending press, a tutorial wait
 * becomes an answer time. BeforeFrame then pays at most one tap or touch a frame, trying the ad
 * offer, the lead-on buttons, the tutorial answer and the oldest due press in that order.
 * OnSceneLoaded has to run at each load, because the cached buttons and the tapped names hold for
 * one scene.
 */
#include "app/drive/Autoplay.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "app/frame/UiPointer.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/content/ButtonNames.h"
#include "game/core/LevelManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/StattePressButton.h"

namespace medley {

namespace {
// The buttons that lead on, in the order they are looked for.
const char* const kLeadOn[] = {ButtonNames::start, ButtonNames::close, ButtonNames::next, ButtonNames::restart};
// PlayerState's values, 0 up.
constexpr int kStates = 8;
}  // namespace

Autoplay::Autoplay(std::uint32_t seed, double reactionSeconds, double mistakes)
    : rng_(seed), reaction_(reactionSeconds), mistakes_(mistakes) {
    // Room enough that the race's events never grow them.
    pending_.reserve(8);
    // One more than the lead-on buttons, for the ad offer's "double".
    tapped_.reserve(std::size(kLeadOn) + 1);
}

bool Autoplay::Tapped(std::string_view name) const {
    return std::find(tapped_.begin(), tapped_.end(), name) != tapped_.end();
}

PlayerState Autoplay::Choose(PlayerState right) {
    // The 32-bit draw is scaled into [0, 1), so a mistakes_ of 0 never errs and 0.1 errs on about
    // one press in ten.
    const double roll = static_cast<double>(rng_()) / 4294967296.0;
    if (roll >= mistakes_ || !LevelManager::instance) return right;
    std::array<PlayerState, kStates> wrong{};
    size_t count = 0;
    for (const auto& b : LevelManager::instance->buttons)
        if (b && b->playerState != right && count < wrong.size()) wrong[count++] = b->playerState;
    if (count == 0) return right;
    return wrong[rng_() % count];
}

void Autoplay::OnRaceEvent(const std::string& ev, const RaceEvents::Fields& fields) {
    if (ev == "ad" && fields.value("format", "") == "rewarded") {
        const std::string_view handler = fields.value("event", "");
        if (handler == "OnRewardedAdDismissedEvent" || handler == "OnRewardedAdFailedToDisplayEvent") adOpen_ = false;
        return;
    }
    if (ev == "tutorial" && fields.contains("wait")) {
        answerDue_ = Time::unscaledTime() + reaction_;
        answerIsTouch_ = fields.value("wait", "") == "tap";
        return;
    }
    if (ev == "tutorial") {
        answerDue_.reset();
        return;
    }
    // An area event without an index falls back to -1 and is dropped like a negative one.
    if (ev != "area" || fields.value("racer", "") != "player" || fields.value("index", -1) < 0) return;
    const std::string_view name = fields.value("state", "");
    for (int v = 0; v < kStates; ++v) {
        const PlayerState s = *PlayerStateFromInt(v);
        // With a reaction of 0.25 s, an area entered at 2.0 is answered from 2.25 on. The delay is
        // the same for each press, so the queue stays ordered by due time.
        if (name == ToString(s)) pending_.push_back({Time::time() + reaction_, Choose(s)});
    }
}

void Autoplay::OnSceneLoaded() {
    pending_.clear();
    tapped_.clear();
    adOpen_ = false;
    leadOn_.clear();
    answerDue_.reset();
}

bool Autoplay::TapAdOffer(Scene& scene) {
    if (Tapped("double") || !AdsManager::ins) return false;
    Button* offer = UiPointer::FindButton(scene, "double");
    if (!offer || !UiPointer::IsReachable(scene, *offer)) return false;
    if (!Platform::adNetwork().IsRewardedAdReady(AdsManager::ins->Android_rewarded)) return false;
    tapped_.push_back("double");
    // Set ahead of the tap, so that a dismissal or failure event raised during it would still
    // clear the flag.
    adOpen_ = true;
    UiPointer::Tap(*offer);
    return true;
}

// The hand's button answers the area it was shown for, so the press planned for that area is dropped.
bool Autoplay::AnswerTutorial() {
    // The tiny margin keeps rounding in the summed frame times from delaying the answer by a
    // frame.
    if (!answerDue_ || Time::unscaledTime() + 1e-9 < *answerDue_) return false;
    if (answerIsTouch_) {
        Input::PressPointer(Screen::size() * 0.5f);
        touching_ = true;
        answerDue_.reset();
        return true;
    }
    if (!LevelManager::instance) return false;
    for (const auto& b : LevelManager::instance->buttons) {
        if (b && b->waitCorrect) {
            UiPointer::Tap(*b);
            pending_.clear();
            answerDue_.reset();
            return true;
        }
    }
    // No button is waiting yet: answerDue_ stays set, so the next frame tries again.
    return false;
}

void Autoplay::BeforeFrame(Scene& scene) {
    if (touching_) {
        Input::ReleasePointer(Input::pointerPosition());
        touching_ = false;
    }
    // The touch above is released even while an ad is open; everything below waits for the ad to
    // end.
    if (adOpen_) return;
    if (tapsAds && TapAdOffer(scene)) return;
    if (leadOn_.empty())
        for (const char* name : kLeadOn) leadOn_.emplace_back(name, UiPointer::FindButton(scene, name));
    for (const auto& [name, button] : leadOn_) {
        if (!tapsPanels && name != std::string_view(ButtonNames::start)) continue;
        if (button && !Tapped(name) && UiPointer::IsReachable(scene, *button)) {
            tapped_.push_back(name);
            UiPointer::Tap(*button);
            return;
        }
    }
    if (AnswerTutorial() || !LevelManager::instance) return;
    if (!pending_.empty() && Time::time() + 1e-9 >= pending_.front().due) {
        const PlayerState state = pending_.front().state;
        // Removed before the search, so a state that no button carries is dropped instead of
        // blocking later presses.
        pending_.erase(pending_.begin());
        for (const auto& b : LevelManager::instance->buttons) {
            if (b && b->playerState == state) {
                UiPointer::Tap(*b);
                return;
            }
        }
    }
}

}  // namespace medley
