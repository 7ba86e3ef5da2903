#include "engine/platform/RecordingShareSheet.h"

#include "engine/core/Log.h"

namespace medley {

void RecordingShareSheet::Answer(ShareResult result, const std::string& chosenApp) {
    if (requests.empty()) {
        Log::Debug("RecordingShareSheet: no share request to answer");
        return;
    }
    // A copy: the handler may share again and grow the list.
    const auto handler = requests.back().onResult;
    if (handler) handler(result, chosenApp);
}

}  // namespace medley
