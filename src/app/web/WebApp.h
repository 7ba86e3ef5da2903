#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/drive/Autoplay.h"
#include "app/drive/ScriptPlayer.h"
#include "app/drive/SimScript.h"
#include "app/frame/AppSetup.h"
#include "app/frame/FrameClock.h"
#include "app/frame/GameFrame.h"
#include "app/frame/ReplaySession.h"
#include "app/frame/StoredNotifications.h"
#include "app/render/RenderScaleGovernor.h"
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
    // An active object's UI rectangle in CSS pixels ([left, top, width, height]), or "null".
    std::string RectOf(const std::string& name) const;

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
    RenderScaleGovernor scale_;
    std::optional<Autoplay> bot_;
    // ?script=: its actions, played before each frame stepped (counted in stepped_).
    std::optional<SimScript> script_;
    std::optional<ScriptPlayer> scriptPlayer_;
    long long stepped_ = 0;
    // ?frames=N: the still's frame, and whether it has been reached.
    std::optional<long long> stillAt_;
    bool held_ = false;
    double lastFrameMs_ = 0.0;
    double firstFrameMs_ = -1.0;
    // When each part of the start was done, ms after navigation start.
    std::map<std::string, double> startup_;
    double workMs_ = 0.0;
    long frames_ = 0;
    long calls_ = 0;  // animation frames run
    int loads_ = 0;
    std::map<std::string, int> events_;
    std::string panel_;
    nlohmann::json result_;
    // ?replay=CODE: the race the page plays instead of the player's game.
    std::optional<ReplaySession> replay_;
    std::string tutorial_;
};

}  // namespace medley
