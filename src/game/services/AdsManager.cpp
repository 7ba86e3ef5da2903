/*
 * Runs the game's ads through the platform's ad network: it starts the SDK, asks for ads, shows
 * them on request and reports each event the network sends back. Start binds the initialisation
 * event, and its handler then sets up the formats, binding their events before asking for the
 * first ad. Full-screen formats keep themselves stocked: a closed or undisplayable ad leads
 * straight to a new load, and a failed load is tried again after a growing delay. The kind of
 * reward is remembered when a rewarded ad is shown and read back when the network grants it.
 */
#include "game/services/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/store/Storage.h"
#include "engine/ui/Button.h"
#include "game/core/RaceEvents.h"
#include "game/core/SaveKeys.h"
#include "game/core/SavedProgress.h"
#include "game/ui/WinPanel.h"

namespace medley {

namespace {
// These names fill the format field of the reported events, so changing one changes what listeners
// to those events receive.
constexpr const char* kInterstitial = "interstitial";
constexpr const char* kRewarded = "rewarded";
constexpr const char* kRewardedInterstitial = "rewardedInterstitial";
constexpr const char* kBanner = "banner";
constexpr const char* kMRec = "mrec";
// Highest power of two used for a retry delay, which caps the wait at 2^6 = 64 seconds.
constexpr int kRetryExponentCap = 6;
// Added to the saved rounds number when an addCoins reward is granted.
constexpr int kRoundsPerCoinReward = 10;

AdNetwork& Ads() { return Platform::adNetwork(); }

// The network keeps its handlers longer than a scene keeps the manager; a handler whose manager
// is gone does nothing.
template <class... Args>
void Bind(AdEvent<Args...>& event, AdsManager& manager, void (AdsManager::*handler)(Args...)) {
    // The lambda holds a Ref rather than this, and looks the manager up afresh on every event.
    // Args is deduced from both the event and the handler, so a handler whose parameters differ
    // from the event's does not compile.
    event.Subscribe([target = Ref<AdsManager>(manager), handler](Args... args) {
        if (AdsManager* m = target.get()) (m->*handler)(args...);
    });
}

// The field list is built inside a lambda that captures by reference, so it is good only until
// Report returns. Nothing may keep it for later.
void Report(const char* format, const char* event) {
    RaceEvents::Emit("ad", [&] { return RaceEvents::Fields{{"format", format}, {"event", event}}; });
}

std::string CodeName(const AdErrorInfo& errorInfo) { return std::string(ToString(errorInfo.code)); }
}  // namespace

// RetryLater schedules a load by name, not by function, so each name it is given has to be
// registered here. A new format with retries needs its own entry.
AdsManager::AdsManager() {
    RegisterOperation(kLoadInterstitial, [this] { LoadInterstitial(); });
    RegisterOperation(kLoadRewardedAd, [this] { LoadRewardedAd(); });
    RegisterOperation(kLoadRewardedInterstitialAd, [this] { LoadRewardedInterstitialAd(); });
}

void AdsManager::Awake() {
    // The first manager to wake takes ins. Should Awake run again on that same manager, neither
    // branch applies, so it does not destroy itself.
    if (!ins) {
        ins = this;
    } else if (ins.get() != this) {
        // The survivor already holds the network; this copy must not subscribe or initialise again.
        // Its scene's debugger button is the one on screen from now on, so the survivor answers it.
        ins->WireDebuggerButton(mediationDebuggerButton);
        scene().Destroy(gameObject());
    }
    scene().DontDestroyOnLoad(gameObject());
}

// Serves two callers: Start passes the manager's own button, and Awake of a later copy passes that
// copy's button to the survivor. Each call adds a listener, so wiring the same button twice would
// open the debugger twice a click.
void AdsManager::WireDebuggerButton(Ref<Button> button) {
    mediationDebuggerButton = button;
    if (mediationDebuggerButton) {
        // The listener captures nothing, so it does not depend on the manager that wired it.
        mediationDebuggerButton->onClick.AddListener([] { Ads().ShowMediationDebugger(); });
    } else {
        Log::Debug("AdsManager: no mediationDebuggerButton in the scene; the mediation debugger cannot be opened");
    }
}

void AdsManager::Start() {
    WireDebuggerButton(mediationDebuggerButton);
    // Bound before InitializeSdk, so the event cannot slip by if the SDK answers at once. The key
    // likewise has to be in place before initialisation begins.
    Bind(Ads().sdkInitialized, *this, &AdsManager::OnSdkInitialized);
    Ads().SetSdkKey(SdkKey);
    Ads().InitializeSdk();
}

// No ad is requested until the SDK says it is ready. Each setup call below subscribes handlers, so
// running this twice would handle and report every later ad event twice.
void AdsManager::OnSdkInitialized(const AdSdkConfiguration&) {
    Log::Debug("Ads SDK initialized");
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
}

// --- Interstitial ------------------------------------------------------------------------------

void AdsManager::InitializeInterstitialAds() {
    // The handlers go in ahead of the first load, so that the outcome of that load reaches them
    // and a failure can start the retries.
    FullscreenAdEvents& events = Ads().interstitial;
    Bind(events.loaded, *this, &AdsManager::OnInterstitialLoadedEvent);
    Bind(events.loadFailed, *this, &AdsManager::OnInterstitialFailedEvent);
    Bind(events.displayFailed, *this, &AdsManager::InterstitialFailedToDisplayEvent);
    Bind(events.hidden, *this, &AdsManager::OnInterstitialDismissedEvent);
    Bind(events.revenuePaid, *this, &AdsManager::OnInterstitialRevenuePaidEvent);
    LoadInterstitial();
}

// Reached from setup, from a timed retry and after an ad that closed or could not be displayed. It
// only asks; the answer comes back as a loaded or load-failed event.
void AdsManager::LoadInterstitial() {
    Log::Debug("Inter.Loading...");
    Ads().LoadInterstitial(Android_Inter);
}

// When no ad is ready the request is dropped, not queued: an ad that loads later is not shown by
// itself. The caller gets no sign of this beyond the log, unlike with ShowRewardedAd.
void AdsManager::ShowInterstitial() {
    if (!Ads().IsInterstitialReady(Android_Inter)) {
        Log::Debug("Inter.not ready...");
        return;
    }
    Log::Debug("Inter.Showing...");
    Ads().ShowInterstitial(Android_Inter);
}

void AdsManager::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) {
    Report(kInterstitial, "OnInterstitialLoadedEvent");
    Log::Debug("Interstitial loaded");
    // A success ends the run of failures, so the next failed load waits 2 seconds again instead of
    // carrying on from the old delay.
    interstitialRetryAttempt = 0;
}

void AdsManager::OnInterstitialFailedEvent(const std::string&, const AdErrorInfo& errorInfo) {
    Report(kInterstitial, "OnInterstitialFailedEvent");
    RetryLater(interstitialRetryAttempt, errorInfo, "Interstitial failed to load with error code: ", kLoadInterstitial);
}

void AdsManager::InterstitialFailedToDisplayEvent(const std::string&, const AdErrorInfo& errorInfo, const AdInfo&) {
    Report(kInterstitial, "InterstitialFailedToDisplayEvent");
    Log::Debug("Interstitial failed to display with error code: " + CodeName(errorInfo));
    // Loads at once, with no delay and without touching the retry counter, which counts failed
    // loads only.
    LoadInterstitial();
}

void AdsManager::OnInterstitialDismissedEvent(const std::string&, const AdInfo&) {
    Report(kInterstitial, "OnInterstitialDismissedEvent");
    Log::Debug("Interstitial dismissed");
    // The shown ad is used up, so the next one is requested now to be ready by the next call to
    // ShowInterstitial.
    LoadInterstitial();
}

void AdsManager::OnInterstitialRevenuePaidEvent(const std::string&, const AdInfo&) {
    Report(kInterstitial, "OnInterstitialRevenuePaidEvent");
    Log::Debug("Interstitial revenue paid");
}

// --- Rewarded ----------------------------------------------------------------------------------

void AdsManager::InitializeRewardedAds() {
    FullscreenAdEvents& events = Ads().rewarded;
    Bind(events.loaded, *this, &AdsManager::OnRewardedAdLoadedEvent);
    Bind(events.loadFailed, *this, &AdsManager::OnRewardedAdFailedEvent);
    Bind(events.displayFailed, *this, &AdsManager::OnRewardedAdFailedToDisplayEvent);
    Bind(events.displayed, *this, &AdsManager::OnRewardedAdDisplayedEvent);
    Bind(events.clicked, *this, &AdsManager::OnRewardedAdClickedEvent);
    Bind(events.hidden, *this, &AdsManager::OnRewardedAdDismissedEvent);
    Bind(events.receivedReward, *this, &AdsManager::OnRewardedAdReceivedRewardEvent);
    Bind(events.revenuePaid, *this, &AdsManager::OnRewardedAdRevenuePaidEvent);
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
    Log::Debug("rewarded Loading...");
    Ads().LoadRewardedAd(Android_rewarded);
}

// True means only that an ad was ready and the network was asked to show it. The reward is paid
// later, in OnRewardedAdReceivedRewardEvent, so a caller must not pay it on the strength of this
// result.
bool AdsManager::ShowRewardedAd(RewardType reward) {
    if (!Ads().IsRewardedAdReady(Android_rewarded)) {
        Log::Debug("rewarded Ad not ready...");
        return false;
    }
    Log::Debug("rewarded Showing...");
    // Set after the readiness test, so a refused request leaves the earlier type alone, and before
    // the show call, so the reward handler finds the right type however soon it runs.
    rewardType = reward;
    Ads().ShowRewardedAd(Android_rewarded);
    return true;
}

void AdsManager::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
    Report(kRewarded, "OnRewardedAdLoadedEvent");
    Log::Debug("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void AdsManager::OnRewardedAdFailedEvent(const std::string&, const AdErrorInfo& errorInfo) {
    Report(kRewarded, "OnRewardedAdFailedEvent");
    // The counter is this format's own, so failures here do not lengthen the delays of the other
    // formats.
    RetryLater(rewardedRetryAttempt, errorInfo, "Rewarded ad failed to load with error code: ", kLoadRewardedAd);
}

void AdsManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const AdErrorInfo& errorInfo, const AdInfo&) {
    Report(kRewarded, "OnRewardedAdFailedToDisplayEvent");
    Log::Debug("Rewarded ad failed to display with error code: " + CodeName(errorInfo));
    LoadRewardedAd();
}

// Only reports: the next ad is requested on dismissal, not while this one is on screen.
void AdsManager::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {
    Report(kRewarded, "OnRewardedAdDisplayedEvent");
    Log::Debug("Rewarded ad displayed");
}

void AdsManager::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {
    Report(kRewarded, "OnRewardedAdClickedEvent");
    Log::Debug("Rewarded ad clicked");
}

void AdsManager::OnRewardedAdDismissedEvent(const std::string&, const AdInfo&) {
    Report(kRewarded, "OnRewardedAdDismissedEvent");
    Log::Debug("Rewarded ad dismissed");
    LoadRewardedAd();
}

// The network's own AdReward is ignored; what the player gets depends solely on the rewardType
// stored by ShowRewardedAd.
void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&, const AdInfo&) {
    Report(kRewarded, "OnRewardedAdReceivedRewardEvent");
    Log::Debug("Rewarded ad received reward");
    // rewardType stays as it is: it names the last rewarded ad actually shown.
    if (rewardType == RewardType::doubleCoins) {
        Log::Debug("doubleCoint");
        if (!WinPanel::ins) {
            Log::Debug("AdsManager: no win panel to pay the doubled coins");
            return;
        }
        // The mark comes first, so the button handler called next runs on a panel that already has
        // it.
        WinPanel::ins->MarkRewardGranted();
        WinPanel::ins->OnNextLevelButtonPressed();
    } else if (rewardType == RewardType::addCoins) {
        Log::Debug("addCoins");
        KeyValueStore& store = Storage::store();
        // Reads the saved number, adds 10 and writes it back under the same key: 7 becomes 17, and
        // a missing entry counts from the default of 0.
        store.SetInt(SaveKeys::kRounds, SavedProgress::ReadNumber(store, SaveKeys::kRounds, 0) + kRoundsPerCoinReward);
    }
}

void AdsManager::OnRewardedAdRevenuePaidEvent(const std::string&, const AdInfo&) {
    Report(kRewarded, "OnRewardedAdRevenuePaidEvent");
    Log::Debug("Rewarded ad revenue paid");
}

// --- Rewarded interstitial ----------------------------------------------------------------------

void AdsManager::InitializeRewardedInterstitialAds() {
    FullscreenAdEvents& events = Ads().rewardedInterstitial;
    Bind(events.loaded, *this, &AdsManager::OnRewardedInterstitialAdLoadedEvent);
    Bind(events.loadFailed, *this, &AdsManager::OnRewardedInterstitialAdFailedEvent);
    Bind(events.displayFailed, *this, &AdsManager::OnRewardedInterstitialAdFailedToDisplayEvent);
    Bind(events.displayed, *this, &AdsManager::OnRewardedInterstitialAdDisplayedEvent);
    Bind(events.clicked, *this, &AdsManager::OnRewardedInterstitialAdClickedEvent);
    Bind(events.hidden, *this, &AdsManager::OnRewardedInterstitialAdDismissedEvent);
    Bind(events.receivedReward, *this, &AdsManager::OnRewardedInterstitialAdReceivedRewardEvent);
    Bind(events.revenuePaid, *this, &AdsManager::OnRewardedInterstitialAdRevenuePaidEvent);
    LoadRewardedInterstitialAd();
}

void AdsManager::LoadRewardedInterstitialAd() {
    Log::Debug("rewardedInter Loading...");
    Ads().LoadRewardedInterstitialAd(Android_rewardedInter);
}

// Leaves rewardType untouched, since that field belongs to the plain rewarded format.
void AdsManager::ShowRewardedInterstitialAd() {
    if (!Ads().IsRewardedInterstitialAdReady(Android_rewardedInter)) {
        Log::Debug("rewardedInter Ad not ready...");
        return;
    }
    Log::Debug("rewardedInter Showing...");
    Ads().ShowRewardedInterstitialAd(Android_rewardedInter);
}

void AdsManager::OnRewardedInterstitialAdLoadedEvent(const std::string&, const AdInfo&) {
    Report(kRewardedInterstitial, "OnRewardedInterstitialAdLoadedEvent");
    Log::Debug("Rewarded interstitial ad loaded");
    rewardedInterstitialRetryAttempt = 0;
}

void AdsManager::OnRewardedInterstitialAdFailedEvent(const std::string&, const AdErrorInfo& errorInfo) {
    Report(kRewardedInterstitial, "OnRewardedInterstitialAdFailedEvent");
    // Passes this format's counter together with its own load operation; the two must match, or a
    // failure here would schedule a load of another format.
    RetryLater(rewardedInterstitialRetryAttempt, errorInfo, "Rewarded interstitial ad failed to load with error code: ",
               kLoadRewardedInterstitialAd);
}

void AdsManager::OnRewardedInterstitialAdFailedToDisplayEvent(const std::string&, const AdErrorInfo& errorInfo,
                                                              const AdInfo&) {
    Report(kRewardedInterstitial, "OnRewardedInterstitialAdFailedToDisplayEvent");
    Log::Debug("Rewarded interstitial ad failed to display with error code: " + CodeName(errorInfo));
    // As with the other full-screen formats, a display failure asks for a replacement directly
    // instead of going through RetryLater.
    LoadRewardedInterstitialAd();
}

void AdsManager::OnRewardedInterstitialAdDisplayedEvent(const std::string&, const AdInfo&) {
    Report(kRewardedInterstitial, "OnRewardedInterstitialAdDisplayedEvent");
    Log::Debug("Rewarded interstitial ad displayed");
}

void AdsManager::OnRewardedInterstitialAdClickedEvent(const std::string&, const AdInfo&) {
    Report(kRewardedInterstitial, "OnRewardedInterstitialAdClickedEvent");
    Log::Debug("Rewarded interstitial ad clicked");
}

void AdsManager::OnRewardedInterstitialAdDismissedEvent(const std::string&, const AdInfo&) {
    Report(kRewardedInterstitial, "OnRewardedInterstitialAdDismissedEvent");
    Log::Debug("Rewarded interstitial ad dismissed");
    LoadRewardedInterstitialAd();
}

void AdsManager::OnRewardedInterstitialAdReceivedRewardEvent(const std::string&, const AdReward&, const AdInfo&) {
    Report(kRewardedInterstitial, "OnRewardedInterstitialAdReceivedRewardEvent");
    Log::Debug("Rewarded interstitial ad received reward");
}

void AdsManager::OnRewardedInterstitialAdRevenuePaidEvent(const std::string&, const AdInfo&) {
    Report(kRewardedInterstitial, "OnRewardedInterstitialAdRevenuePaidEvent");
    Log::Debug("Rewarded interstitial ad revenue paid");
}

// --- Banner and MRec ---------------------------------------------------------------------------

void AdsManager::InitializeBannerAds() {
    AdViewEvents& events = Ads().banner;
    Bind(events.loaded, *this, &AdsManager::OnBannerAdLoadedEvent);
    Bind(events.loadFailed, *this, &AdsManager::OnBannerAdFailedEvent);
    Bind(events.clicked, *this, &AdsManager::OnBannerAdClickedEvent);
    Bind(events.revenuePaid, *this, &AdsManager::OnBannerAdRevenuePaidEvent);
    // The banner is created before it is coloured and shown, as both later calls refer to it by
    // the same id.
    Ads().CreateBanner(Android_banner, AdViewPosition::BottomCenter);
    Ads().SetBannerBackgroundColor(Android_banner, {1.0f, 1.0f, 1.0f, 1.0f});
    ShowBanner();
}

void AdsManager::ShowBanner() {
    Ads().ShowBanner(Android_banner);
    Log::Debug("Show Banner");
}

void AdsManager::OnBannerAdLoadedEvent(const std::string&, const AdInfo&) {
    Report(kBanner, "OnBannerAdLoadedEvent");
    Log::Debug("Banner ad loaded");
}

// Unlike the full-screen formats, a failed banner load schedules nothing from here; it is reported
// and logged.
void AdsManager::OnBannerAdFailedEvent(const std::string&, const AdErrorInfo& errorInfo) {
    Report(kBanner, "OnBannerAdFailedEvent");
    Log::Debug("Banner ad failed to load with error code: " + CodeName(errorInfo));
}

void AdsManager::OnBannerAdClickedEvent(const std::string&, const AdInfo&) {
    Report(kBanner, "OnBannerAdClickedEvent");
    Log::Debug("Banner ad clicked");
}

void AdsManager::OnBannerAdRevenuePaidEvent(const std::string&, const AdInfo&) {
    Report(kBanner, "OnBannerAdRevenuePaidEvent");
    Log::Debug("Banner ad revenue paid");
}

void AdsManager::InitializeMRecAds() {
    AdViewEvents& events = Ads().mrec;
    Bind(events.loaded, *this, &AdsManager::OnMRecAdLoadedEvent);
    Bind(events.loadFailed, *this, &AdsManager::OnMRecAdFailedEvent);
    Bind(events.clicked, *this, &AdsManager::OnMRecAdClickedEvent);
    Bind(events.revenuePaid, *this, &AdsManager::OnMRecAdRevenuePaidEvent);
    // Creates the view without showing it; ToggleMRecVisibility does that.
    Ads().CreateMRec(Android_MRec, AdViewPosition::BottomCenter);
}

void AdsManager::ToggleMRecVisibility() {
    // Each line names what the next toggle will do.
    if (isMRecShowing) {
        Ads().HideMRec(Android_MRec);
        Log::Debug("Show MREC");
    } else {
        Ads().ShowMRec(Android_MRec);
        Log::Debug("Hide MREC");
    }
    // The flag follows the calls made here, not the network's events, so a failed load does not
    // change it.
    isMRecShowing = !isMRecShowing;
}

void AdsManager::OnMRecAdLoadedEvent(const std::string&, const AdInfo&) {
    Report(kMRec, "OnMRecAdLoadedEvent");
    Log::Debug("MRec ad loaded");
}

void AdsManager::OnMRecAdFailedEvent(const std::string&, const AdErrorInfo& errorInfo) {
    Report(kMRec, "OnMRecAdFailedEvent");
    Log::Debug("MRec ad failed to load with error code: " + CodeName(errorInfo));
}

void AdsManager::OnMRecAdClickedEvent(const std::string&, const AdInfo&) {
    Report(kMRec, "OnMRecAdClickedEvent");
    Log::Debug("MRec ad clicked");
}

void AdsManager::OnMRecAdRevenuePaidEvent(const std::string&, const AdInfo&) {
    Report(kMRec, "OnMRecAdRevenuePaidEvent");
    Log::Debug("MRec ad revenue paid");
}

// --- Retry -------------------------------------------------------------------------------------

void AdsManager::RetryLater(int& attempts, const AdErrorInfo& errorInfo, const char* failedText,
                            const char* loadOperation) {
    // attempts refers to the caller's counter, so the count lasts between failures until the
    // matching loaded handler clears it. Raising it before the power is taken makes the first wait
    // 2 seconds rather than 1.
    ++attempts;
    // Failures in a row wait 2, 4, 8, 16, 32 and 64 seconds; the seventh takes min(6, 7) = 6 and
    // waits 64 again, as do all later ones.
    const double retryDelay = std::pow(2.0, std::min(kRetryExponentCap, attempts));
    const std::string code = CodeName(errorInfo);
    Log::Debug("Load failed: " + code + "\nRetrying in " + std::to_string(static_cast<int>(retryDelay)) + "s...");
    Log::Debug(failedText + code);
    // On the game clock: a paused game holds the retry back.
    Invoke(loadOperation, static_cast<float>(retryDelay));
}

}  // namespace medley
