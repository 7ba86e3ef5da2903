#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/RewardType.h"

namespace medley {

class Button;
struct AdErrorInfo;
struct AdInfo;
struct AdReward;
struct AdSdkConfiguration;

// The game's one door to the ad network: initialises it once per run, keeps an interstitial and a
// rewarded ad loaded (retrying failed loads with a doubling delay up to 64 s), shows the banner for
// the rest of the run and turns a rewarded ad's reward into a game action. The first one made lives
// for the whole run; the copy each reloaded scene brings removes itself before it touches the
// network. Every handler writes one debug-log line and never pauses or mutes the game.
class AdsManager : public Component {
public:
    // Scene settings. Only the Android ids are read; the iOS set is kept for an iOS build.
    std::string SdkKey;
    std::string Android_banner;
    std::string Android_Inter;
    std::string Android_rewarded;
    std::string Android_rewardedInter = "";
    std::string Android_MRec = "";
    std::string IOS_banner;
    std::string IOS_Inter;
    std::string IOS_rewarded;
    std::string IOS_rewardedInter = "";
    std::string IOS_MRec = "";
    Ref<Button> mediationDebuggerButton;

    bool isMRecShowing = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int rewardedInterstitialRetryAttempt = 0;

    static inline Ref<AdsManager> ins;

    RewardType rewardType = RewardType::addCoins;

    // The loads also run by these names through delayed invocation.
    static constexpr const char* kLoadInterstitial = "LoadInterstitial";
    static constexpr const char* kLoadRewardedAd = "LoadRewardedAd";
    static constexpr const char* kLoadRewardedInterstitialAd = "LoadRewardedInterstitialAd";

    AdsManager();

    void Awake() override;
    void Start() override;

    // True when a rewarded ad was ready and was asked to show; `reward` is then what its reward pays.
    bool ShowRewardedAd(RewardType reward);
    void ShowInterstitial();
    void ShowRewardedInterstitialAd();
    void ShowBanner();

private:
    void WireDebuggerButton(Ref<Button> button);
    void OnSdkInitialized(const AdSdkConfiguration& configuration);

    void InitializeInterstitialAds();
    void LoadInterstitial();
    void InitializeRewardedAds();
    void LoadRewardedAd();
    void InitializeRewardedInterstitialAds();
    void LoadRewardedInterstitialAd();
    void InitializeBannerAds();
    void InitializeMRecAds();
    void ToggleMRecVisibility();

    // Counts the failure and schedules the load by name after 2^min(6, attempts) s of game time.
    void RetryLater(int& attempts, const AdErrorInfo& errorInfo, const char* failedText, const char* loadOperation);

    void OnInterstitialLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnInterstitialFailedEvent(const std::string& adUnitId, const AdErrorInfo& errorInfo);
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId, const AdErrorInfo& errorInfo,
                                          const AdInfo& adInfo);
    void OnInterstitialDismissedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);

    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, const AdErrorInfo& errorInfo);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const AdErrorInfo& errorInfo,
                                          const AdInfo& adInfo);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdDismissedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const AdReward& reward, const AdInfo& adInfo);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);

    void OnRewardedInterstitialAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedInterstitialAdFailedEvent(const std::string& adUnitId, const AdErrorInfo& errorInfo);
    void OnRewardedInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const AdErrorInfo& errorInfo,
                                                      const AdInfo& adInfo);
    void OnRewardedInterstitialAdDisplayedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedInterstitialAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedInterstitialAdDismissedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedInterstitialAdReceivedRewardEvent(const std::string& adUnitId, const AdReward& reward,
                                                     const AdInfo& adInfo);
    void OnRewardedInterstitialAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);

    void OnBannerAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnBannerAdFailedEvent(const std::string& adUnitId, const AdErrorInfo& errorInfo);
    void OnBannerAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);

    void OnMRecAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnMRecAdFailedEvent(const std::string& adUnitId, const AdErrorInfo& errorInfo);
    void OnMRecAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnMRecAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);
};

}  // namespace medley
