#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/platform/AdEvent.h"
#include "engine/platform/AdInfo.h"
#include "engine/platform/AdSdkConfiguration.h"
#include "engine/platform/AdViewEvents.h"
#include "engine/platform/FullscreenAdEvents.h"

namespace medley {

enum class AdViewPosition { TopCenter, Centered, BottomCenter };

constexpr std::string_view ToString(AdViewPosition p) {
    switch (p) {
        case AdViewPosition::TopCenter: return "TopCenter";
        case AdViewPosition::Centered: return "Centered";
        case AdViewPosition::BottomCenter: return "BottomCenter";
    }
    return "BottomCenter";
}

// An ad mediation SDK as the game uses it. Events are delivered on the game thread, never from
// inside another thread and never before the call that causes them has returned.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    AdEvent<const AdSdkConfiguration&> sdkInitialized;
    FullscreenAdEvents interstitial;
    FullscreenAdEvents rewarded;
    FullscreenAdEvents rewardedInterstitial;
    AdViewEvents banner;
    AdViewEvents mrec;

    virtual void SetSdkKey(const std::string& key) = 0;
    // Without a list of ad units; sdkInitialized follows.
    virtual void InitializeSdk() = 0;
    virtual void ShowMediationDebugger() = 0;

    void LoadInterstitial(const std::string& id) { Load(AdFormat::Interstitial, id); }
    bool IsInterstitialReady(const std::string& id) const { return IsReady(AdFormat::Interstitial, id); }
    void ShowInterstitial(const std::string& id) { Show(AdFormat::Interstitial, id); }

    void LoadRewardedAd(const std::string& id) { Load(AdFormat::Rewarded, id); }
    bool IsRewardedAdReady(const std::string& id) const { return IsReady(AdFormat::Rewarded, id); }
    void ShowRewardedAd(const std::string& id) { Show(AdFormat::Rewarded, id); }

    void LoadRewardedInterstitialAd(const std::string& id) { Load(AdFormat::RewardedInterstitial, id); }
    bool IsRewardedInterstitialAdReady(const std::string& id) const {
        return IsReady(AdFormat::RewardedInterstitial, id);
    }
    void ShowRewardedInterstitialAd(const std::string& id) { Show(AdFormat::RewardedInterstitial, id); }

    void CreateBanner(const std::string& id, AdViewPosition position) { CreateView(AdFormat::Banner, id, position); }
    void SetBannerBackgroundColor(const std::string& id, const glm::vec4& colour) {
        SetViewBackgroundColor(AdFormat::Banner, id, colour);
    }
    void ShowBanner(const std::string& id) { ShowView(AdFormat::Banner, id); }

    void CreateMRec(const std::string& id, AdViewPosition position) { CreateView(AdFormat::MRec, id, position); }
    void ShowMRec(const std::string& id) { ShowView(AdFormat::MRec, id); }
    void HideMRec(const std::string& id) { HideView(AdFormat::MRec, id); }

    // The events of a full-screen format (interstitial events for a view format, logged).
    FullscreenAdEvents& EventsOf(AdFormat format);
    // The events of a view format (banner events for a full-screen format, logged).
    AdViewEvents& ViewEventsOf(AdFormat format);

protected:
    // Full-screen formats only.
    virtual void Load(AdFormat format, const std::string& id) = 0;
    virtual bool IsReady(AdFormat format, const std::string& id) const = 0;
    virtual void Show(AdFormat format, const std::string& id) = 0;
    // Banner and MRec only.
    virtual void CreateView(AdFormat format, const std::string& id, AdViewPosition position) = 0;
    virtual void SetViewBackgroundColor(AdFormat format, const std::string& id, const glm::vec4& colour) = 0;
    virtual void ShowView(AdFormat format, const std::string& id) = 0;
    virtual void HideView(AdFormat format, const std::string& id) = 0;
};

}  // namespace medley
