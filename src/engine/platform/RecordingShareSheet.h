#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/ShareSheet.h"

namespace medley {

// Keeps every request; a test answers them as the player would.
class RecordingShareSheet : public ShareSheet {
public:
    std::vector<ShareRequest> requests;

    void Share(ShareRequest request) override { requests.push_back(std::move(request)); }
    // Reports back on the latest request; logged and ignored when there is none.
    void Answer(ShareResult result, const std::string& chosenApp);
};

}  // namespace medley
