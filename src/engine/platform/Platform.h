#pragma once
#include <filesystem>

#include "engine/platform/AdNetwork.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/ShareSheet.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Vibration.h"

namespace medley {

// The process's platform services. Until a front-end installs its own, recording ones serve
// (tests, the simulator). An installed service must outlive its use; installing nullptr goes back
// to the recording default.
class Platform {
public:
    static Vibration& vibration();
    static LocalNotifications& notifications();
    static ShareSheet& shareSheet();
    static ScreenCapture& screenCapture();
    static UrlOpener& urlOpener();
    static AdNetwork& adNetwork();
    // The app's folder for files it may lose (a shared screenshot): the user's own cache folder
    // unless a front-end or a test sets another.
    static const std::filesystem::path& cacheDirectory();

    static void UseVibration(Vibration* service);
    static void UseNotifications(LocalNotifications* service);
    static void UseShareSheet(ShareSheet* service);
    static void UseScreenCapture(ScreenCapture* service);
    static void UseUrlOpener(UrlOpener* service);
    static void UseAdNetwork(AdNetwork* service);
    static void SetCacheDirectory(std::filesystem::path directory);

    // Fresh recording services, nothing installed, vibration switched on, the default cache
    // folder: the state of a new process.
    static void Reset();
};

}  // namespace medley
