#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/drive/Autoplay.h"
#include "app/frame/AppSetup.h"
#include "app/frame/FrameClock.h"
#include "app/frame/GameFrame.h"
#include "app/frame/StoredNotifications.h"
#include "app/render/Renderer.h"
#include "app/render/RendererScreenCapture.h"
#include "app/web/LocalStorageArea.h"
#include "app/web/WebAudio.h"
#include "app/web/WebCanvas.h"
#include "app/web/WebInput.h"
#include "app/web/WebShareSheet.h"
#include "app/web/WebUrlOpener.h"
#include "app/web/WebVibration.h"

namespace medley {

class Scene;

// The game in the page: the canvas fitted to the window, touch and keys, Web Audio, progress in
// the browser's storage, reminders kept there too, links in a new tab and shared pictures through
// Web Share (else a download). The page calls Frame once per animation frame.
class WebApp {
public:
    // False with a message when the game cannot start (no WebGL2, a bad settings file).
    bool Start(std::string& error);
    void Frame();
    // For the page's tests and figures: one JSON object.
    std::string Status() const;

private:
    void OnRaceEvent(const std::string& ev, const RaceEvents::Fields& fields);

    WebVibration vibration_;
    WebShareSheet share_;
    WebUrlOpener links_;
    LocalStorageArea storage_;
    std::optional<StoredNotifications> notifications_;
    std::unique_ptr<RendererScreenCapture> capture_;
    AppSetup setup_;
    WebCanvas canvas_;
    Renderer renderer_{Renderer::FontBake::Inline};
    std::unique_ptr<Scene> scene_;
    FrameClock clock_;
    std::unique_ptr<WebInput> input_;
    std::unique_ptr<GameFrame> frame_;
    WebAudio audio_;
    std::optional<Autoplay> bot_;
    double lastFrameMs_ = 0.0;
    double firstFrameMs_ = -1.0;
    double workMs_ = 0.0;
    long frames_ = 0;
    int loads_ = 0;
    std::map<std::string, int> events_;
    std::string panel_;
};

}  // namespace medley
