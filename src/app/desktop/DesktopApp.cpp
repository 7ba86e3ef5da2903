#include "app/desktop/DesktopApp.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <iostream>
#include <optional>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/cli/Args.h"
#include "app/cli/FilePaths.h"
#include "app/frame/PauseOverlay.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/store/SqliteStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/content/GameScene.h"
#include "game/content/GameSounds.h"
#include "game/content/PanelContent.h"
#include "game/content/StateIcons.h"
#include "game/core/RaceEvents.h"
#include "game/core/SavedProgress.h"

namespace medley {

namespace {
constexpr const char* kTitle = "Medley";
constexpr const char* kPausedTitle = "Medley (paused)";
// The first frames build the programs and textures they first need, the driver's memory peak of
// the start; the warm-up's own scratch comes after them rather than on top.
constexpr long kWarmUpAfterFrames = 4;
// The menu's second frame builds the last of the programs it draws with (the first frame leaves
// the sky's and the flat UI's to it, and the crowd and the shadows come with it).
constexpr long kProgramsBuiltAfterFrames = 1;

// Without a display SDL falls back to a driver that draws nowhere: a player would see nothing.
bool DrawsNowhere() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return !std::getenv("SDL_VIDEODRIVER") && driver &&
           (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}
}  // namespace

int DesktopApp::Run(const std::vector<std::string>& words) {
    const Args args(words, {"--store", "--events", "--replay"}, {});
    if (!args.positionals().empty()) throw UsageError("unknown argument " + Quote::Of(args.positionals()[0]));
    int code = 0;
    {
        DesktopApp app;
        std::string error;
        const std::string store = *FilePaths::Store(args, SqliteStore::DefaultPath());
        const auto events = args.Has("--events") ? std::optional(FilePaths::Events(args, store)) : std::nullopt;
        if ((!events || app.LogEventsTo(*events, error)) && app.Start(store, error, args.Value("--replay"))) {
            // For start-up measurements (bench/render/startup.py): stop after this many frames.
            const char* limit = std::getenv("MEDLEY_EXIT_AFTER_FRAMES");
            const long frames = limit ? std::max(1L, std::atol(limit)) : 0;
            for (long shown = 1; app.Frame() && shown != frames; ++shown) {
            }
        } else {
            std::fprintf(stderr, "medley: %s\n", error.c_str());
            code = 1;
        }
    }
    // Video stays up to the exit: the GL driver is pinned (see GlWindow) and SDL's own record of
    // it must stay reachable with it. Audio closes on its own thread (see AudioOutput).
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return code;
}

DesktopApp::DesktopApp() = default;

DesktopApp::~DesktopApp() {
    // The log's last line, while the game it tells of is still there.
    if (runEvents_) {
        runEvents_->End(static_cast<double>(Time::frameCount()) * FrameClock::FrameSeconds(),
                        SavedProgress::SavedLevel(setup_.store()));
        runEvents_.reset();
    }
    // The audio thread reads the scene's mixer, and the scene may still write progress or pulse
    // the pad as it goes, so they go in this order.
    audio_.Close();
    if (warmUp_.joinable()) {
        warmUp_.request_stop();
        warmUp_.join();
    }
    frame_.reset();
    scene_.reset();
    if (events_) RaceEvents::Listen(nullptr);
    if (vibration_.controller()) SDL_GameControllerClose(vibration_.controller());
}

glm::ivec2 DesktopApp::InitialWindowSize() {
    SDL_DisplayMode mode{};
    const float height = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0 ? 0.9f * static_cast<float>(mode.h) : 800.0f;
    return {static_cast<int>(std::lround(height * 720.0f / 1280.0f)), static_cast<int>(std::lround(height))};
}

bool DesktopApp::Start(const std::string& storePath, std::string& error, const std::optional<std::string>& replay) {
    if (auto problem = setup_.LoadSettings()) {
        error = *problem;
        return false;
    }
    if (replay) {
        // A code that cannot be played is said once; the game opens as it would without one.
        auto opened = ReplaySession::Open(*replay);
        if (opened.session) replay_ = std::move(opened.session);
        else std::fprintf(stderr, "medley: %s\n", opened.problem.c_str());
    }
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error = "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset); "
                "`medley shot` renders without one";
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return false;
    }
    if (DrawsNowhere()) {
        error = std::string("no display to open the window on (SDL found only its ") + SDL_GetCurrentVideoDriver() +
                " driver); `medley shot` renders without one";
        return false;
    }
    const glm::ivec2 windowSize = InitialWindowSize();
    // The scene needs nothing from the window, so it is built while the driver opens one; the
    // screen's size is read again every frame, so the window's own size set below takes over.
    Screen::SetSize(glm::vec2(windowSize));
    auto built = std::async(std::launch::async, [this, storePath] {
        // The first load's seed is chosen here, so the events' start line can give it.
        seed_ = replay_ ? replay_->seed() : Random::SeedFromClock(AppSetup::kWindowedSeeds);
        setup_.SeedNextLoad(seed_);
        // A replay plays on a store of its own: the player's progress is not opened at all.
        std::unique_ptr<KeyValueStore> store;
        if (replay_) store = replay_->MakeStore();
        else store = std::make_unique<SqliteStore>(storePath);
        AppSetup::Ads ads = setup_.DefaultAds(static_cast<std::uint32_t>(SDL_GetPerformanceCounter()));
        // Nobody can close an ad over a replay: the player's taps are not the game's then.
        ads.autoClose = replay_.has_value();
        setup_.Wire(std::move(store), &vibration_, ads);
        scene_ = std::make_unique<Scene>();
        UseDesktopServices(storePath);
        scene_->RegisterScene(GameScene::kIndex, setup_.Builder(true, true));
        scene_->LoadScene(GameScene::kIndex);
        // The menu's pictures are made here, while the driver is still loading, rather than by
        // the first frame.
        renderer_.Prepare(*scene_);
    });
    const bool opened = window_.Open(kTitle, windowSize, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI, error);
    if (opened) SDL_GL_SetSwapInterval(1);
    const bool drawing = opened && renderer_.Init(error);
    renderer_.SetRenderScale(setup_.settings().renderScale);
    built.get();
    // The font bakes' and the scene build's scratch, freed on their threads, handed back before
    // the first frame's driver work.
    ReturnScratch();
    if (!drawing) return false;
    // From here on one thread writes the log; the load's own race events came before, as ever.
    if (events_) {
        runEvents_ = std::make_unique<RunEvents>(*events_, setup_.store(), RunEvents::RaceListener{}, true);
        RunEvents::Start(*events_, seed_, SavedProgress::SavedLevel(setup_.store()));
    }
    Screen::SetSize(glm::vec2(window_.drawableSize()));
    frame_ = std::make_unique<GameFrame>(*scene_, &renderer_, clock_, &setup_.ads());
    frame_->SetHooks({.pausedPress =
                          [this](PauseOverlay::Choice choice) {
                              if (choice == PauseOverlay::Choice::menu) NoteWindow("menu");
                          },
                      .beforeStep = {},
                      .pauseShown =
                          [this](bool paused) {
                              SDL_SetWindowTitle(window_.window(), paused ? kPausedTitle : kTitle);
                              NoteWindow(paused ? "paused" : "resumed");
                          },
                      .replayEnded =
                          [this](const std::string& problem) {
                              if (!problem.empty()) std::fprintf(stderr, "medley: %s\n", problem.c_str());
                              NoteWindow("race");
                          }});
    if (replay_) {
        frame_->PlayReplay(*replay_, input_.frame(), setup_.store());
        NoteWindow("replay");
    }
    lastFrame_ = SDL_GetPerformanceCounter();
    return true;
}

void DesktopApp::UseDesktopServices(const std::string& storePath) {
    capture_ = std::make_unique<RendererScreenCapture>(renderer_, *scene_);
    Platform::UseShareSheet(&shareSheet_);
    Platform::UseUrlOpener(&urlOpener_);
    Platform::UseScreenCapture(capture_.get());
    // A replay keeps nothing: its reminders go nowhere, and those due wait for the player's game.
    if (replay_) return;
    notifications_.emplace(
        StoredNotifications::InFile(std::filesystem::path(storePath).parent_path() / "notifications.json"));
    // What a phone would have shown while the game was closed.
    for (const Notification& n : notifications_->TakeDue(std::chrono::system_clock::now())) {
        std::printf("medley: reminder: %s: %s\n", n.title.c_str(), n.text.c_str());
        Log::Debug("notification shown: " + n.title);
    }
    std::fflush(stdout);
    Platform::UseNotifications(&*notifications_);
}

bool DesktopApp::Frame() {
    const glm::ivec2 windowSize = window_.windowSize(), drawable = window_.drawableSize();
    for (SDL_Event event; SDL_PollEvent(&event);) {
        HandleDevice(event);
        input_.Handle(event, windowSize, drawable);
    }
    if (input_.quit()) return false;

    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastFrame_ = now;
    frame_->Run(input_.frame(), elapsed, drawable);
    if (runEvents_) runEvents_->AfterFrame(*scene_);
    window_.Swap();
    if (!presented_) AfterFirstFrame();
    else if (++framesShown_ == kProgramsBuiltAfterFrames) AfterProgramsBuilt();
    else if (framesShown_ == kWarmUpAfterFrames) WarmUp();
    Pace(now);
    return true;
}


bool DesktopApp::LogEventsTo(const std::string& path, std::string& error) {
    if (path != "-") {
        eventsFile_.open(path, std::ios::trunc);
        if (!eventsFile_) {
            error = "cannot write the events file " + path;
            return false;
        }
    }
    events_ = std::make_unique<EventLog>(path == "-" ? std::cout : eventsFile_);
    RaceEvents::Listen([this](const std::string& ev, const RaceEvents::Fields& fields) { events_->Emit(ev, fields); });
    return true;
}

void DesktopApp::NoteWindow(const char* state) {
    if (events_) events_->Emit("window", {{"state", state}});
}

void DesktopApp::AfterFirstFrame() {
    presented_ = true;
    NoteWindow("ready");
    if (std::getenv("MEDLEY_EXIT_AFTER_FRAMES")) {
        std::puts("first frame presented");
        std::fflush(stdout);
    }
}

void DesktopApp::AfterProgramsBuilt() {
    // The shader compiler's own tables (GLSL's built-in functions, some 6 MB in Mesa's software
    // driver) outlive the programs they built unless told otherwise; handed back before the sound,
    // the pads and the warm-up start, those do not stack on them. A program first built later has
    // the driver make them again for its compile.
    glReleaseShaderCompiler();
    ReturnScratch();
    // Sound and pads come two frames late, where nobody can tell, rather than delay the first
    // picture. A missing pad subsystem only loses the pad; pads already plugged in arrive as
    // added events.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    audio_.Open(scene_->System<AudioSystem>().mixer());
}

void DesktopApp::WarmUp() {
    // What a later frame would otherwise stall on: every picture the scene holds (the state
    // buttons', the panels' not yet shown), painted before a frame shows it, and the sounds, made
    // before they are first played. Not earlier: any work beside the driver's start slows it. The
    // pictures are gathered here, where the scene lives; the thread stops between pieces when the
    // game quits first.
    std::vector<std::shared_ptr<const Sprite>> pictures, afterRace;
    for (const PlayerState state : {PlayerState::runningNormal, PlayerState::jumpingObstacle,
                                    PlayerState::jumpingInAir, PlayerState::swimming, PlayerState::skateBoard,
                                    PlayerState::gymnastics})
        pictures.push_back(StateIcons::For(state));
    const std::vector<std::shared_ptr<const Sprite>> raceButtons(pictures);
    const auto later = PanelContent::AfterRacePictures();
    for (const auto& object : scene_->objects())
        if (const Image* image = object->GetComponent<Image>(); image && image->sprite())
            (std::ranges::find(later, image->sprite()) != later.end() ? afterRace : pictures).push_back(image->sprite());
    // The longest sounds first: each is worked out in floats several times its kept size, and that
    // scratch costs least while little else is kept yet. The music may be asked for first, too.
    std::vector<std::shared_ptr<const AudioClip>> sounds;
    for (const auto& [name, clip] : GameSounds::Clips()) sounds.push_back(clip);
    std::ranges::stable_sort(sounds, std::greater{}, &AudioClip::frames);
    // A race's end is a race away: its panels' pictures wait until one of the race's buttons is
    // drawn (its texture taken), which is seconds before any of those panels can show.
    warmUp_ = std::jthread([pictures = std::move(pictures), afterRace = std::move(afterRace), sounds = std::move(sounds),
                            raceButtons](const std::stop_token& stop) {
        for (const auto& sound : sounds) {
            if (stop.stop_requested()) return;
            sound->pcm();
            ReturnScratch();
        }
        for (const auto& picture : pictures) {
            if (stop.stop_requested()) return;
            picture->PaintAhead();
        }
        ReturnScratch();
        while (std::ranges::none_of(raceButtons, &Sprite::released)) {
            if (stop.stop_requested()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        for (const auto& picture : afterRace) {
            if (stop.stop_requested()) return;
            picture->PaintAhead();
        }
    });
}

void DesktopApp::ReturnScratch() {
#if defined(__GLIBC__)
    // Freed scratch sits in its thread's malloc arena, which glibc keeps; handed back, it does not
    // add to what the next thread's work takes in its own.
    malloc_trim(0);
#endif
}

void DesktopApp::HandleDevice(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED && !vibration_.controller()) {
        vibration_.SetController(SDL_GameControllerOpen(event.cdevice.which));
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && vibration_.controller() &&
               SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(vibration_.controller())) == event.cdevice.which) {
        SDL_GameControllerClose(vibration_.controller());
        vibration_.SetController(nullptr);
    }
}

void DesktopApp::Pace(Uint64 frameStart) const {
    // Vsync usually paces us; this holds the game's own rate on displays faster than it, and
    // keeps a paused window from spinning.
    const double budget = clock_.paused() ? 0.05 : FrameClock::FrameSeconds();
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / static_cast<double>(SDL_GetPerformanceFrequency());
    // A millisecond short, so that waking late never costs a vsync.
    if (spent + 0.001 < budget) SDL_Delay(static_cast<Uint32>((budget - spent - 0.001) * 1000.0));
}

}  // namespace medley
