#include "app/desktop/DesktopShareSheet.h"

#include <cstdio>
#include <cstdlib>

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

std::filesystem::path DesktopShareSheet::CacheFolder() {
    // The XDG rules say a relative XDG_CACHE_HOME is to be ignored.
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "medley";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr && home[0] != '\0' ? home : ".") / ".cache" / "medley";
}

}  // namespace medley
