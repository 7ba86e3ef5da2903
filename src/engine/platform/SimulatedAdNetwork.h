#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AdNetwork.h"
#include "engine/platform/AdScript.h"

namespace medley {

// An ad network that behaves like a mediation SDK on this machine: initialisation and loads
// answer after `latency` seconds, a load fills with probability `fillRate` (its own generator, so
// the game's random numbers are untouched) unless a script says otherwise, and a shown full-screen
// ad runs a countdown until it is closed. Time moves only through Update, and every event is
// delivered from there, never inside the call that caused it. A front-end draws it through the
// read-only accessors.
class SimulatedAdNetwork : public AdNetwork {
public:
    static constexpr double kRewardedSeconds = 5.0;
    static constexpr double kInterstitialSeconds = 3.0;

    enum class UnitState { Idle, Loading, Ready, Showing, Failed };

    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        std::string id;
        UnitState state = UnitState::Idle;
        std::optional<AdErrorCode> lastError;
        // Banner and MRec: whether it is asked to be on screen, and where.
        bool visible = false;
        AdViewPosition position = AdViewPosition::BottomCenter;
        glm::vec4 background{0.0f};
    };

    struct ShowingAd {
        AdFormat format = AdFormat::Interstitial;
        std::string id;
        double secondsLeft = 0.0;
        // The whole countdown.
        double seconds = 0.0;
        // Pays a reward when the countdown ends (rewarded and rewarded interstitial).
        bool rewarded = false;
        // The countdown has ended: closing now pays the reward.
        bool earned = false;
    };

    // fillRate in [0, 1], latency in seconds (>= 0); others are clamped with a log line.
    SimulatedAdNetwork(double fillRate, double latency, std::uint32_t seed);

    // For headless runs: a shown ad closes itself when its countdown ends.
    bool autoClose = false;

    // Each load of a format takes that format's next scripted entry instead of the fill roll;
    // once they are used up the fill rate decides again.
    void UseScript(const AdScript& script);

    // Advances the network's own clock by real seconds and delivers what has come due.
    void Update(double seconds);

    // The viewer's close button, allowed at any time; a rewarded ad closed before its countdown
    // ends pays nothing. A rewarded ad's reward comes after its hidden event, when it is closed
    // after the countdown. False when no ad is showing.
    bool CloseShowingAd();

    std::optional<ShowingAd> showingAd() const;
    // Loaded and asked to show.
    bool bannerShown() const;
    bool mrecShown() const;
    // Every unit the game has used, in the order first used.
    const std::vector<Unit>& units() const { return units_; }
    bool initialized() const { return initialized_; }
    bool debuggerOpen() const { return debuggerOpen_; }
    void CloseDebugger() { debuggerOpen_ = false; }
    const std::string& sdkKey() const { return sdkKey_; }
    double fillRate() const { return fillRate_; }
    double latency() const { return latency_; }
    double clock() const { return clock_; }

    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void InitializeSdk() override;
    void ShowMediationDebugger() override { debuggerOpen_ = true; }

protected:
    void Load(AdFormat format, const std::string& id) override;
    bool IsReady(AdFormat format, const std::string& id) const override;
    void Show(AdFormat format, const std::string& id) override;
    void CreateView(AdFormat format, const std::string& id, AdViewPosition position) override;
    void SetViewBackgroundColor(AdFormat format, const std::string& id, const glm::vec4& colour) override;
    void ShowView(AdFormat format, const std::string& id) override;
    void HideView(AdFormat format, const std::string& id) override;

private:
    // How one load turns out.
    struct Outcome {
        std::optional<AdErrorCode> loadError;
        std::optional<AdErrorCode> displayError;
        bool closeEarly = false;
    };
    struct Showing {
        AdFormat format;
        std::string id;
        double endsAt;
        std::uint64_t serial;
        bool earned = false;
    };
    struct Pending {
        double due;
        std::uint64_t order;
        std::function<void()> fire;
    };

    Unit& UnitFor(AdFormat format, const std::string& id);
    const Unit* FindUnit(AdFormat format, const std::string& id) const;
    AdInfo InfoFor(AdFormat format, const std::string& id) const;
    void Later(double delay, std::function<void()> fire);
    void StartLoad(AdFormat format, const std::string& id);
    void FinishLoad(AdFormat format, const std::string& id, const Outcome& outcome);
    void FailDisplay(AdFormat format, const std::string& id, AdErrorCode code);
    void EndCountdown(std::uint64_t serial);
    void Close();
    void MaybeViewImpression(AdFormat format, const std::string& id);
    bool ViewShown(AdFormat format) const;

    double fillRate_;
    double latency_;
    std::mt19937 rng_;
    double clock_ = 0.0;
    bool initialized_ = false;
    bool debuggerOpen_ = false;
    std::string sdkKey_;
    std::vector<Unit> units_;
    // The outcome of each unit's loaded ad, for when it is shown.
    std::map<std::pair<AdFormat, std::string>, Outcome> loadedOutcome_;
    std::map<std::pair<AdFormat, std::string>, bool> viewImpressed_;
    std::map<AdFormat, std::deque<AdScript::Entry>> script_;
    std::optional<Showing> showing_;
    std::uint64_t nextSerial_ = 1;
    std::vector<Pending> pending_;
    std::uint64_t nextOrder_ = 0;
};

std::string_view ToString(SimulatedAdNetwork::UnitState state);

}  // namespace medley
