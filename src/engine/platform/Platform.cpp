/*
 * Keeps one process-wide set of platform services and the cache folder. Each service has a slot
 * pairing an installed pointer, which it does not own, with a default it creates and owns. The
 * getters return the installed service if there is one and the default otherwise; the Use
 * functions only store a pointer, and Reset clears both halves of each slot.
 */
#include "engine/platform/Platform.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "engine/platform/RecordingNotifications.h"
#include "engine/platform/RecordingScreenCapture.h"
#include "engine/platform/RecordingShareSheet.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/RecordingVibration.h"
#include "engine/platform/ScriptedAdNetwork.h"

namespace medley {

namespace {
// The user's own cache folder, as the XDG rules place it (a relative XDG_CACHE_HOME is ignored);
// without a home, a folder of this user's own under the temporary one, never a shared name.
std::filesystem::path DefaultCacheDirectory() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // An empty value fails the leading slash test just as a relative one does, and the search
    // moves on to HOME.
    if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "medley";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".cache" / "medley";
    std::error_code ec;
    const auto temp = std::filesystem::temp_directory_path(ec);
    // The user id in the name keeps users apart: id 1000 gets medley-1000. The error_code form of
    // the lookup does not throw when there is no usable temporary folder, and /tmp stands in.
    return (ec ? std::filesystem::path("/tmp") : temp) / ("medley-" + std::to_string(geteuid()));
}

// A recording default made on first use and replaced by Reset, plus whatever is installed.
template <class Interface, class Default>
struct Slot {
    std::unique_ptr<Default> fallback;
    Interface* installed = nullptr;

    Interface& get() {
        // An installed service hides the default without destroying it, so installing nullptr
        // later brings back the same default object.
        if (installed) return *installed;
        if (!fallback) fallback = std::make_unique<Default>();
        return *fallback;
    }
    void Reset() {
        // Ends the life of the default, so a reference to it taken from get earlier must not be
        // used afterwards.
        fallback.reset();
        installed = nullptr;
    }
};

struct Services {
    Slot<Vibration, RecordingVibration> vibration;
    Slot<LocalNotifications, RecordingNotifications> notifications;
    Slot<ShareSheet, RecordingShareSheet> shareSheet;
    Slot<ScreenCapture, RecordingScreenCapture> screenCapture;
    Slot<UrlOpener, RecordingUrlOpener> urlOpener;
    Slot<AdNetwork, ScriptedAdNetwork> adNetwork;
    // The environment is read when Services is built and again by Platform::Reset; changes to it
    // in between have no effect.
    std::filesystem::path cacheDirectory = DefaultCacheDirectory();
};

Services& services() {
    // Built on the first call, so it is ready even for code that runs during static initialisation
    // elsewhere.
    static Services s;
    return s;
}
}  // namespace

Vibration& Platform::vibration() { return services().vibration.get(); }
LocalNotifications& Platform::notifications() { return services().notifications.get(); }
ShareSheet& Platform::shareSheet() { return services().shareSheet.get(); }
ScreenCapture& Platform::screenCapture() { return services().screenCapture.get(); }
UrlOpener& Platform::urlOpener() { return services().urlOpener.get(); }
AdNetwork& Platform::adNetwork() { return services().adNetwork.get(); }
const std::filesystem::path& Platform::cacheDirectory() { return services().cacheDirectory; }

void Platform::UseVibration(Vibration* service) { services().vibration.installed = service; }
void Platform::UseNotifications(LocalNotifications* service) { services().notifications.installed = service; }
void Platform::UseShareSheet(ShareSheet* service) { services().shareSheet.installed = service; }
void Platform::UseScreenCapture(ScreenCapture* service) { services().screenCapture.installed = service; }
void Platform::UseUrlOpener(UrlOpener* service) { services().urlOpener.installed = service; }
void Platform::UseAdNetwork(AdNetwork* service) { services().adNetwork.installed = service; }
void Platform::SetCacheDirectory(std::filesystem::path directory) {
    services().cacheDirectory = std::move(directory);
}

void Platform::Reset() {
    Services& s = services();
    s.vibration.Reset();
    s.notifications.Reset();
    s.shareSheet.Reset();
    s.screenCapture.Reset();
    s.urlOpener.Reset();
    s.adNetwork.Reset();
    s.cacheDirectory = DefaultCacheDirectory();
    // This flag is a static of Vibration, outside the slots, so resetting them would leave it as
    // it was.
    Vibration::enabled_ = true;
}

}  // namespace medley
