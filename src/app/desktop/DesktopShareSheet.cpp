#include "app/desktop/DesktopShareSheet.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace medley {

void DesktopShareSheet::Share(ShareRequest request) {
    for (const std::string& file : request.files) {
        std::printf("medley: shared picture saved as %s\n", file.c_str());
        Log::Debug("share: saved as " + file);
    }
    // A request with no picture is an address to pass on (a shared race): the terminal shows it.
    const bool address = request.files.empty() && !request.text.empty();
    if (address) {
        std::printf("medley: shared race: %s\n", request.text.c_str());
        Log::Debug("share: " + request.text);
    }
    std::fflush(stdout);
    if (request.onResult)
        request.onResult(request.files.empty() && !address ? ShareResult::NotShared : ShareResult::Shared, "file");
}

}  // namespace medley
