/*
 * Turns each call from the ad interface into a line of text and, for loads and initialisation, a
 * closure in pending_ that fires the matching event later. A test queues load results first, lets
 * the game make its calls, then runs DeliverPending and looks at calls, ready_ or shownViews_
 * through the public members. Full-screen formats and views share StartLoad but fire through
 * separate event lists.
 */
#include "engine/platform/ScriptedAdNetwork.h"

#include <algorithm>

#include "engine/core/TextSplit.h"

namespace medley {

namespace {
std::string Line(std::string_view op, AdFormat format, const std::string& id) {
    return std::string(op) + " " + std::string(ToString(format)) + " " + id;
}
}  // namespace

void ScriptedAdNetwork::QueueLoadSuccess(AdFormat format) { loadResults_[format].push_back(std::nullopt); }

void ScriptedAdNetwork::QueueLoadFailure(AdFormat format, AdErrorCode code) { loadResults_[format].push_back(code); }

// Changes readiness directly: no event fires and no line is recorded.
void ScriptedAdNetwork::SetReady(AdFormat format, const std::string& id, bool ready) {
    if (ready) ready_.insert({format, id});
    else ready_.erase({format, id});
}

bool ScriptedAdNetwork::IsViewShown(AdFormat format, const std::string& id) const {
    return shownViews_.count({format, id}) > 0;
}

// The match is on the bare start of the line, so "Show" also counts ShowView and
// ShowMediationDebugger; "Show " with a space leaves those out.
int ScriptedAdNetwork::CallCount(const std::string& prefix) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.starts_with(prefix); }));
}

int ScriptedAdNetwork::DeliverPending() {
    int delivered = 0;
    while (!pending_.empty()) {
        // Moved out and popped before it runs, since a handler may add to pending_. What it adds
        // is delivered by this same loop, so handlers that load again on each failure go on until
        // the scripted results run out.
        const auto event = std::move(pending_.front());
        pending_.pop_front();
        event();
        ++delivered;
    }
    return delivered;
}

AdInfo ScriptedAdNetwork::InfoFor(AdFormat format, const std::string& id) const {
    return {id, format, "Scripted", "", 0.0};
}

void ScriptedAdNetwork::SetSdkKey(const std::string& key) {
    sdkKey = key;
    calls.push_back("SetSdkKey " + key);
}

void ScriptedAdNetwork::InitializeSdk() {
    calls.push_back("InitializeSdk");
    pending_.push_back([this] { sdkInitialized.Fire(AdSdkConfiguration{}); });
}

void ScriptedAdNetwork::StartLoad(AdFormat format, const std::string& id) {
    // Results are queued by format, not by id: with one success scripted, loading a and then b
    // gives it to a, and b gets no event.
    auto& queue = loadResults_[format];
    if (queue.empty()) return;
    // Taken at the call rather than at delivery, so results go out in the order of the loads.
    const auto result = queue.front();
    queue.pop_front();
    pending_.push_back([this, format, id, result] {
        if (result) {
            const AdErrorInfo error{*result, std::string(ToString(*result))};
            if (IsFullscreen(format)) EventsOf(format).loadFailed.Fire(id, error);
            else ViewEventsOf(format).loadFailed.Fire(id, error);
            return;
        }
        // The unit becomes ready before loaded fires, so a handler can show it at once. Views
        // never enter ready_ here; they have only the shown flag.
        if (IsFullscreen(format)) {
            ready_.insert({format, id});
            EventsOf(format).loaded.Fire(id, InfoFor(format, id));
        } else {
            ViewEventsOf(format).loaded.Fire(id, InfoFor(format, id));
        }
    });
}

void ScriptedAdNetwork::Load(AdFormat format, const std::string& id) {
    calls.push_back(Line("Load", format, id));
    StartLoad(format, id);
}

bool ScriptedAdNetwork::IsReady(AdFormat format, const std::string& id) const {
    // Queries are recorded too, which is why calls is mutable.
    calls.push_back(Line("IsReady", format, id));
    return ready_.count({format, id}) > 0;
}

void ScriptedAdNetwork::Show(AdFormat format, const std::string& id) {
    calls.push_back(Line("Show", format, id));
    // A shown ad is used up; the next show needs another load.
    ready_.erase({format, id});
}

void ScriptedAdNetwork::CreateView(AdFormat format, const std::string& id, AdViewPosition position) {
    calls.push_back(Line("Create", format, id) + " " + std::string(ToString(position)));
    StartLoad(format, id);
}

void ScriptedAdNetwork::SetViewBackgroundColor(AdFormat format, const std::string& id, const glm::vec4& colour) {
    std::string line = Line("SetBackgroundColor", format, id);
    for (int i = 0; i < 4; ++i) line += ' ' + TextSplit::Number(colour[i]);
    calls.push_back(line);
}

void ScriptedAdNetwork::ShowView(AdFormat format, const std::string& id) {
    calls.push_back(Line("ShowView", format, id));
    // Marked as shown whether or not the view was created or has loaded.
    shownViews_.insert({format, id});
}

void ScriptedAdNetwork::HideView(AdFormat format, const std::string& id) {
    calls.push_back(Line("HideView", format, id));
    shownViews_.erase({format, id});
}

}  // namespace medley
