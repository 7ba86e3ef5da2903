#pragma once
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

#include "app/desktop/AudioOutput.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/DesktopShareSheet.h"
#include "app/desktop/GamepadVibration.h"
#include "app/desktop/GlWindow.h"
#include "app/desktop/SystemUrlOpener.h"
#include "app/drive/EventLog.h"
#include "app/drive/RunEvents.h"
#include "app/frame/AppSetup.h"
#include "app/frame/FrameClock.h"
#include "app/frame/GameFrame.h"
#include "app/frame/ReplaySession.h"
#include "app/frame/StoredNotifications.h"
#include "app/render/Renderer.h"
#include "app/render/RendererScreenCapture.h"

namespace medley {

class Scene;

// The game in a desktop window: portrait, resizable, vsynced, with sound, a gamepad and saved
// progress. Pauses while the window is in the background.
class DesktopApp {
public:
    // `medley [--store PATH] [--events FILE] [--replay CODE]`. Exit code 0 on window close, 1 when the game cannot
    // start (no display among them); throws UsageError on bad arguments. --events writes the game's
    // events as JSON lines, as `medley sim` does, with the window's own: {"ev":"window","state":
    // "ready"|"paused"|"resumed"|"menu"}, each stamped with the frames stepped so far. For
    // start-up measurements, MEDLEY_EXIT_AFTER_FRAMES=N in the environment prints "first frame
    // presented" once the first frame is up and quits after N. --replay plays the race a replay
    // code describes, on a store of its own, under a "Replay" mark with the player's input off
    // (window states "replay" and, once the player races the level or the code turns out not to
    // fit it, "race"); a code that cannot be played is one line, and the game opens as usual.
    static int Run(const std::vector<std::string>& words);

    DesktopApp();
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Events go there from Start on; false with a message when the file cannot be written.
    bool LogEventsTo(const std::string& path, std::string& error);
    // False with a message when there is no display, window, context or scene to play.
    bool Start(const std::string& storePath, std::string& error, const std::optional<std::string>& replay = {});
    // One real frame: input, the scene's frame with the draw in it, the swap. False once the
    // player has closed the window.
    bool Frame();

    // 720x1280 scaled to 90% of the display's height.
    static glm::ivec2 InitialWindowSize();

private:
    void AfterFirstFrame();
    void AfterProgramsBuilt();
    void WarmUp();
    static void ReturnScratch();
    void HandleDevice(const SDL_Event& event);
    void Pace(Uint64 frameStart) const;
    void NoteWindow(const char* state);

    void UseDesktopServices(const std::string& storePath);

    GamepadVibration vibration_;
    DesktopShareSheet shareSheet_;
    SystemUrlOpener urlOpener_;
    std::optional<StoredNotifications> notifications_;
    std::unique_ptr<RendererScreenCapture> capture_;
    // Outlives the scene, whose store and ad network it holds.
    AppSetup setup_;
    std::optional<ReplaySession> replay_;
    GlWindow window_;
    Renderer renderer_;
    std::unique_ptr<Scene> scene_;
    AudioOutput audio_;
    FrameClock clock_;
    DesktopInput input_{clock_};
    std::unique_ptr<GameFrame> frame_;
    Uint64 lastFrame_ = 0;
    bool presented_ = false;
    long framesShown_ = 0;
    std::ofstream eventsFile_;
    std::unique_ptr<EventLog> events_;
    // What `medley sim` writes, from the first frame to the close; goes before the store does.
    std::unique_ptr<RunEvents> runEvents_;
    std::uint32_t seed_ = 0;
    std::jthread warmUp_;
};

}  // namespace medley
