#include "app/desktop/DesktopShareSheet.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace medley {

void DesktopShareSheet::Share(ShareRequest request) {
    for (const std::string& file : request.files) {
        std::printf("medley: shared picture saved as %s\n", file.c_str());
        Log::Debug("share: saved as " + file);
    }
    std::fflush(stdout);
    if (request.onResult) request.onResult(request.files.empty() ? ShareResult::NotShared : ShareResult::Shared, "file");
}

}  // namespace medley
