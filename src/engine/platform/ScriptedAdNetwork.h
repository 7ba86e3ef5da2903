#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AdNetwork.h"

namespace medley {

// An ad network for tests: it records every call, loads as the test scripts, and the test fires
// any other event itself through the public event lists. Events that calls cause (initialised,
// loaded, load failed) wait until DeliverPending, as a real SDK's arrive on a later frame.
class ScriptedAdNetwork : public AdNetwork {
public:
    // Each call as one line: "SetSdkKey key", "InitializeSdk", "ShowMediationDebugger",
    // "Load Rewarded id", "IsReady Rewarded id", "Show Rewarded id", "Create Banner id BottomCenter",
    // "SetBackgroundColor Banner id 1 1 1 1", "ShowView Banner id", "HideView MRec id".
    mutable std::vector<std::string> calls;
    std::string sdkKey;

    // The next load of that format (for a banner or MRec: its creation) succeeds, or fails with
    // the code. Without a scripted result a load stays pending for ever.
    void QueueLoadSuccess(AdFormat format);
    void QueueLoadFailure(AdFormat format, AdErrorCode code);
    void SetReady(AdFormat format, const std::string& id, bool ready);
    bool IsViewShown(AdFormat format, const std::string& id) const;
    // Lines of `calls` that start with this text.
    int CallCount(const std::string& prefix) const;

    // Fires the events that earlier calls caused, in order (also those queued while delivering);
    // returns how many.
    int DeliverPending();
    int pendingCount() const { return static_cast<int>(pending_.size()); }

    AdInfo InfoFor(AdFormat format, const std::string& id) const;

    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    void ShowMediationDebugger() override { calls.push_back("ShowMediationDebugger"); }

protected:
    void Load(AdFormat format, const std::string& id) override;
    bool IsReady(AdFormat format, const std::string& id) const override;
    void Show(AdFormat format, const std::string& id) override;
    void CreateView(AdFormat format, const std::string& id, AdViewPosition position) override;
    void SetViewBackgroundColor(AdFormat format, const std::string& id, const glm::vec4& colour) override;
    void ShowView(AdFormat format, const std::string& id) override;
    void HideView(AdFormat format, const std::string& id) override;

private:
    using Unit = std::pair<AdFormat, std::string>;

    void StartLoad(AdFormat format, const std::string& id);

    std::map<AdFormat, std::deque<std::optional<AdErrorCode>>> loadResults_;
    std::set<Unit> ready_;
    std::set<Unit> shownViews_;
    std::deque<std::function<void()>> pending_;
};

}  // namespace medley
