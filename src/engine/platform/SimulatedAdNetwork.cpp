/*
 * Plays the part of an ad SDK with a clock, a list of units and a list of timed closures. Calls
 * change a unit's state at once and hand their consequences to Later; Update moves the clock and
 * runs the closures that are due, which fire the events. A load's outcome is settled when it
 * starts, stored when it finishes, and read again when a full-screen ad is shown. One full-screen
 * ad at a time lives in showing_, while banners and MRecs are drawn from their units' flags.
 */
#include "engine/platform/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/core/Log.h"

namespace medley {

namespace {
constexpr double kRevenue = 0.01;
constexpr double kViewRevenue = 0.001;

bool Rewards(AdFormat format) { return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial; }

double Countdown(AdFormat format) {
    return Rewards(format) ? SimulatedAdNetwork::kRewardedSeconds : SimulatedAdNetwork::kInterstitialSeconds;
}

// NaN and both infinities become lo, not the nearer bound: a fill rate of 1.5 is kept as 1.0, but
// an infinite one as 0.0.
double Checked(double value, double lo, double hi, const char* what) {
    if (std::isfinite(value) && value >= lo && value <= hi) return value;
    const double kept = std::isfinite(value) ? std::clamp(value, lo, hi) : lo;
    Log::Debug(std::string("SimulatedAdNetwork: ") + what + " " + std::to_string(value) + " is out of range; using " +
               std::to_string(kept));
    return kept;
}
}  // namespace

std::string_view ToString(SimulatedAdNetwork::UnitState state) {
    switch (state) {
        case SimulatedAdNetwork::UnitState::Idle: return "idle";
        case SimulatedAdNetwork::UnitState::Loading: return "loading";
        case SimulatedAdNetwork::UnitState::Ready: return "ready";
        case SimulatedAdNetwork::UnitState::Showing: return "showing";
        case SimulatedAdNetwork::UnitState::Failed: return "failed";
    }
    return "idle";
}

SimulatedAdNetwork::SimulatedAdNetwork(double fillRate, double latency, std::uint32_t seed)
    : fillRate_(Checked(fillRate, 0.0, 1.0, "fill rate")),
      latency_(Checked(latency, 0.0, 1e9, "latency")),
      rng_(seed) {}

void SimulatedAdNetwork::UseScript(const AdScript& script) {
    // Entries left from an earlier script are dropped; loads already started keep the outcome they
    // were given.
    script_.clear();
    for (const AdScript::Entry& e : script.entries()) script_[e.format].push_back(e);
}

void SimulatedAdNetwork::Later(double delay, std::function<void()> fire) {
    // The order number breaks ties between closures due at the same moment, so they run in the
    // order they were queued.
    pending_.push_back({clock_ + delay, nextOrder_++, std::move(fire)});
}

void SimulatedAdNetwork::Update(double seconds) {
    // A zero, negative or non-finite step leaves the clock alone but still delivers what is
    // already due, such as closures queued with no delay.
    if (std::isfinite(seconds) && seconds > 0.0) clock_ += seconds;
    // What the handlers cause now waits for the next update, as it would on a real device.
    const std::uint64_t limit = nextOrder_;
    // Picks the earliest due closure each time, so one long step keeps the order of events. With a
    // rewarded ad shown at 0 and a step of 10, an early close due at 2.5 runs before the
    // countdown's end at 5, and the reward is lost as it should be. Handlers see the clock at 10
    // throughout.
    for (;;) {
        auto next = pending_.end();
        for (auto it = pending_.begin(); it != pending_.end(); ++it)
            if (it->order < limit && it->due <= clock_ &&
                (next == pending_.end() || std::tie(it->due, it->order) < std::tie(next->due, next->order)))
                next = it;
        if (next == pending_.end()) break;
        // Moved out and erased before the call, because the closure may add to pending_ and so
        // invalidate the iterator. The search starts afresh on the next turn for the same reason.
        const auto fire = std::move(next->fire);
        pending_.erase(next);
        fire();
    }
}

// Adds an idle unit on first use. The reference lasts only until another unit is added, since
// units_ may then reallocate; don't hold it across an event, whose handlers may use new ids.
SimulatedAdNetwork::Unit& SimulatedAdNetwork::UnitFor(AdFormat format, const std::string& id) {
    for (Unit& u : units_)
        if (u.format == format && u.id == id) return u;
    Unit& unit = units_.emplace_back();
    unit.format = format;
    unit.id = id;
    return unit;
}

// Lookup that never adds, so asking about an unknown unit leaves units_ as it was.
const SimulatedAdNetwork::Unit* SimulatedAdNetwork::FindUnit(AdFormat format, const std::string& id) const {
    for (const Unit& u : units_)
        if (u.format == format && u.id == id) return &u;
    return nullptr;
}

AdInfo SimulatedAdNetwork::InfoFor(AdFormat format, const std::string& id) const {
    return {id, format, "Simulated", "", IsFullscreen(format) ? kRevenue : kViewRevenue};
}

void SimulatedAdNetwork::InitializeSdk() {
    Later(latency_, [this] {
        // Set before the event so its handlers already see the network as initialised.
        initialized_ = true;
        sdkInitialized.Fire(AdSdkConfiguration{true, ""});
    });
}

// --- Loading -----------------------------------------------------------------------------------

void SimulatedAdNetwork::StartLoad(AdFormat format, const std::string& id) {
    UnitFor(format, id).state = UnitState::Loading;
    Outcome outcome;
    // A scripted entry takes the place of the roll, and the generator is not advanced for it.
    // Otherwise the 32-bit draw is scaled into [0, 1): a rate of 1 always fills, a rate of 0 never
    // does, and at 0.25 a draw of 2147483648 gives 0.5 and ends in NoFill.
    if (auto& queue = script_[format]; !queue.empty()) {
        const AdScript::Entry e = queue.front();
        queue.pop_front();
        outcome = {e.loadError, e.displayError, e.closeEarly};
    } else if (!(static_cast<double>(rng_()) / 4294967296.0 < fillRate_)) {
        outcome.loadError = AdErrorCode::NoFill;
    }
    // The outcome travels with the closure, so a script set while the load is under way doesn't
    // alter it.
    Later(latency_, [this, format, id, outcome] { FinishLoad(format, id, outcome); });
}

void SimulatedAdNetwork::FinishLoad(AdFormat format, const std::string& id, const Outcome& outcome) {
    Unit& unit = UnitFor(format, id);
    if (outcome.loadError) {
        unit.state = UnitState::Failed;
        unit.lastError = outcome.loadError;
        const AdErrorInfo error{*outcome.loadError, std::string(ToString(*outcome.loadError))};
        if (IsFullscreen(format)) EventsOf(format).loadFailed.Fire(id, error);
        else ViewEventsOf(format).loadFailed.Fire(id, error);
        return;
    }
    unit.state = UnitState::Ready;
    // State and outcome are both in place before loaded fires, so a handler may call Show straight
    // away.
    loadedOutcome_[{format, id}] = outcome;
    if (IsFullscreen(format)) {
        EventsOf(format).loaded.Fire(id, InfoFor(format, id));
    } else {
        // A fresh load may earn a new impression. This is cleared before the event because a
        // handler may call ShowView, which then counts the impression and makes the call after the
        // event do nothing.
        viewImpressed_[{format, id}] = false;
        ViewEventsOf(format).loaded.Fire(id, InfoFor(format, id));
        MaybeViewImpression(format, id);
    }
}

void SimulatedAdNetwork::Load(AdFormat format, const std::string& id) {
    if (!IsFullscreen(format)) {
        Log::Debug("SimulatedAdNetwork: Load is for full-screen formats, not " + std::string(ToString(format)));
        return;
    }
    // Idle, Failed and Showing units go on to load, so the next ad can be fetched while the
    // current one is still on screen.
    const UnitState state = UnitFor(format, id).state;
    // One ad per unit: the answer on its way, or the ad already loaded, serves this request too.
    if (state == UnitState::Loading || state == UnitState::Ready) return;
    StartLoad(format, id);
}

bool SimulatedAdNetwork::IsReady(AdFormat format, const std::string& id) const {
    const Unit* unit = FindUnit(format, id);
    return unit && unit->state == UnitState::Ready;
}

// --- Full-screen ads ---------------------------------------------------------------------------

void SimulatedAdNetwork::FailDisplay(AdFormat format, const std::string& id, AdErrorCode code) {
    // Even an immediate refusal is queued, so the caller gets its answer from a later Update and
    // not from inside Show.
    Later(0.0, [this, format, id, code] {
        EventsOf(format).displayFailed.Fire(id, {code, std::string(ToString(code))}, InfoFor(format, id));
    });
}

void SimulatedAdNetwork::Show(AdFormat format, const std::string& id) {
    if (!IsFullscreen(format)) {
        Log::Debug("SimulatedAdNetwork: Show is for full-screen formats, not " + std::string(ToString(format)));
        return;
    }
    // Tested before readiness, and across all units: while any full-screen ad is up, a second Show
    // is refused and its loaded ad stays ready.
    if (showing_) {
        FailDisplay(format, id, AdErrorCode::FullscreenAdAlreadyShowing);
        return;
    }
    if (!IsReady(format, id)) {
        FailDisplay(format, id, AdErrorCode::FullscreenAdNotReady);
        return;
    }
    Unit& unit = UnitFor(format, id);
    // Copied, because a load made during the show may replace the stored outcome.
    const Outcome outcome = loadedOutcome_[{format, id}];
    if (outcome.displayError) {
        // The ad is used up either way.
        unit.state = UnitState::Failed;
        unit.lastError = outcome.displayError;
        FailDisplay(format, id, *outcome.displayError);
        return;
    }
    unit.state = UnitState::Showing;
    const double seconds = Countdown(format);
    // Timers are never cancelled, so each carries the serial of its ad. If ad 1 is shown at 0 for
    // 5 seconds and closed at 2, and ad 2 is shown at 3, the timer due at 5 finds serial 2 and
    // leaves that ad alone.
    const std::uint64_t serial = nextSerial_++;
    showing_ = Showing{format, id, clock_ + seconds, serial};
    Later(0.0, [this, format, id] {
        const AdInfo info = InfoFor(format, id);
        EventsOf(format).displayed.Fire(id, info);
        EventsOf(format).revenuePaid.Fire(id, info);
    });
    Later(seconds, [this, serial] { EndCountdown(serial); });
    if (outcome.closeEarly)
        Later(seconds / 2.0, [this, serial] {
            if (showing_ && showing_->serial == serial) Close();
        });
}

void SimulatedAdNetwork::EndCountdown(std::uint64_t serial) {
    if (!showing_ || showing_->serial != serial) return;  // closed early: no reward
    // The ad stays up after this unless autoClose is set; the reward itself is sent by Close.
    showing_->earned = Rewards(showing_->format);
    if (autoClose) Close();
}

// Needs an ad in showing_; every caller checks first. The fields are copied out because the reset
// destroys them.
void SimulatedAdNetwork::Close() {
    const AdFormat format = showing_->format;
    const std::string id = showing_->id;
    const bool earned = showing_->earned;
    showing_.reset();
    Unit& unit = UnitFor(format, id);
    // A load started during the show has already moved the unit to Loading or beyond, and that
    // state must survive the close.
    if (unit.state == UnitState::Showing) unit.state = UnitState::Idle;
    // The reward comes once the ad is off the screen, so whatever it pays for is seen.
    Later(0.0, [this, format, id, earned] {
        EventsOf(format).hidden.Fire(id, InfoFor(format, id));
        if (earned) EventsOf(format).receivedReward.Fire(id, AdReward{"coins", 1}, InfoFor(format, id));
    });
}

bool SimulatedAdNetwork::CloseShowingAd() {
    if (!showing_) return false;
    Close();
    return true;
}

std::optional<SimulatedAdNetwork::ShowingAd> SimulatedAdNetwork::showingAd() const {
    if (!showing_) return std::nullopt;
    // The ad may outstay its countdown, so the time left stops at zero: with an end at 5 and the
    // clock at 8 it is 0, not -3.
    return ShowingAd{showing_->format, showing_->id, std::max(0.0, showing_->endsAt - clock_),
                     Countdown(showing_->format), Rewards(showing_->format), showing_->earned};
}

// --- Banner and MRec ---------------------------------------------------------------------------

void SimulatedAdNetwork::CreateView(AdFormat format, const std::string& id, AdViewPosition position) {
    if (IsFullscreen(format)) {
        Log::Debug("SimulatedAdNetwork: " + std::string(ToString(format)) + " is not an ad view format");
        return;
    }
    Unit& unit = UnitFor(format, id);
    // Updated before the early return, so creating a loaded or loading view again only moves it. A
    // failed view is loaded anew.
    unit.position = position;
    if (unit.state == UnitState::Loading || unit.state == UnitState::Ready) return;
    StartLoad(format, id);
}

void SimulatedAdNetwork::SetViewBackgroundColor(AdFormat format, const std::string& id, const glm::vec4& colour) {
    UnitFor(format, id).background = colour;
}

void SimulatedAdNetwork::ShowView(AdFormat format, const std::string& id) {
    // May come before the view has loaded; the wish is kept and FinishLoad then counts the
    // impression.
    UnitFor(format, id).visible = true;
    MaybeViewImpression(format, id);
}

void SimulatedAdNetwork::HideView(AdFormat format, const std::string& id) { UnitFor(format, id).visible = false; }

// Called both when a view loads and when it is shown, since either may come last. It acts once
// both hold, and hiding and showing the same loaded view again pays nothing more.
void SimulatedAdNetwork::MaybeViewImpression(AdFormat format, const std::string& id) {
    const Unit* unit = FindUnit(format, id);
    if (!unit || !unit->visible || unit->state != UnitState::Ready) return;
    bool& impressed = viewImpressed_[{format, id}];
    if (impressed) return;
    // One paid impression per loaded view.
    impressed = true;
    Later(0.0, [this, format, id] { ViewEventsOf(format).revenuePaid.Fire(id, InfoFor(format, id)); });
}

// True if any unit of the format qualifies, whatever its id; one that is visible but still loading
// or failed doesn't count.
bool SimulatedAdNetwork::ViewShown(AdFormat format) const {
    return std::any_of(units_.begin(), units_.end(), [&](const Unit& u) {
        return u.format == format && u.visible && u.state == UnitState::Ready;
    });
}

bool SimulatedAdNetwork::bannerShown() const { return ViewShown(AdFormat::Banner); }
bool SimulatedAdNetwork::mrecShown() const { return ViewShown(AdFormat::MRec); }

}  // namespace medley
