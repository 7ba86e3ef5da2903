#include "game/services/ScreenCaptureUtil.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PngEncoder.h"
#include "engine/platform/PrivateFile.h"
#include "game/core/RaceEvents.h"
#include "game/ui/ShareToast.h"
#include "game/ui/UIManager.h"

namespace medley {

void ScreenCaptureUtil::CaptureScreen() { StartSequence(TakeScreenshotAndShare()); }

Sequence ScreenCaptureUtil::TakeScreenshotAndShare() {
    const Ref<GameObject> ui(UIManager::instance ? &UIManager::instance->gameObject() : nullptr);
    co_await NextFrame();
    if (ui) ui->SetActive(false);
    // The frame drawn without the HUD is the one read back.
    co_await EndOfFrame();
    co_await NextFrame();

    const RgbaImage image = Platform::screenCapture().Capture();
    const std::filesystem::path path = Platform::cacheDirectory() / kFileName;
    // A file that could not be written is not offered to the sheet (WriteFile has logged why).
    const auto unsafe = PrivateFile::UseFolder(Platform::cacheDirectory());
    if (unsafe) Log::Debug("share: " + *unsafe + "; the picture is not saved there");
    if (!unsafe && PngEncoder::WriteFile(path, image, PngEncoder::Channels::Rgb)) {
        ShareRequest request;
        request.files = {path.string()};
        request.subject = kSubject;
        request.text = storeLink;
        // Answers may come after this scene is gone: the handler holds nothing of it.
        request.onResult = [](ShareResult result, const std::string& chosenApp) {
            Log::Debug("Share result: " + std::string(ToString(result)) + ", selected app: " + chosenApp);
            // A checked handle: empty once the scene that shared is gone.
            if (ShareToast::instance) ShareToast::instance->Show(result, chosenApp);
        };
        Platform::shareSheet().Share(std::move(request));
        RaceEvents::Emit("share", [&] {
            return RaceEvents::Fields{{"path", path.string()}, {"width", image.width}, {"height", image.height}};
        });
    }

    co_await NextFrame();
    if (ui) ui->SetActive(true);
}

}  // namespace medley
