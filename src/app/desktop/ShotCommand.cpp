#include "app/desktop/ShotCommand.h"

#include <SDL.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/cli/Args.h"
#include "app/desktop/GlWindow.h"
#include "app/drive/Autoplay.h"
#include "app/drive/RunDriver.h"
#include "app/drive/SimScript.h"
#include "app/frame/AppSetup.h"
#include "app/frame/GameFrame.h"
#include "app/render/Renderer.h"
#include "app/render/RendererScreenCapture.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PngEncoder.h"
#include "engine/platform/ShareSheet.h"
#include "engine/store/MemoryStore.h"
#include "game/core/RaceEvents.h"
#include "game/core/SavedProgress.h"

namespace medley {

namespace {
// Splits at the first x, so "720x1280" gives 720 and 1280. When either half is refused, its own
// error is replaced by one that quotes the whole text.
glm::ivec2 ParseSize(const std::string& text) {
    const auto x = text.find('x');
    const auto fail = [&] { return UsageError("--size takes WxH from 16x16 to 4096x4096, not " + Quote::Of(text)); };
    if (x == std::string::npos) throw fail();
    try {
        return {static_cast<int>(Args::ParseInt(text.substr(0, x), "--size width", 16, 4096)),
                static_cast<int>(Args::ParseInt(text.substr(x + 1), "--size height", 16, 4096))};
    } catch (const UsageError&) {
        throw fail();
    }
}

// Returns the exit code, so a caller can report and leave in one statement.
int Fail(const std::string& what) {
    std::fprintf(stderr, "medley shot: %s\n", what.c_str());
    return 1;
}

struct Shot {
    glm::ivec2 size{720, 1280};
    int level = 1;
    std::uint32_t seed = 1;
    long long frames = 60;
    std::string out = "medley-shot.png";
    std::vector<std::pair<std::string, int>> presets;
    std::optional<SimScript> script;
    // In seconds. Having a value is what makes Shoot create the bot.
    std::optional<double> autoplayReaction;
    bool autoplayAds = false;
};

// A shot's share is the picture the capture saved, answered as the desktop answers it (without its
// line on the output, which is the shot's).
class SavedShareSheet : public ShareSheet {
public:
    void Share(ShareRequest request) override {
        if (request.onResult) request.onResult(request.files.empty() ? ShareResult::NotShared : ShareResult::Shared, "file");
    }
};

// Renders and writes once the scene has stepped; the window lives until the caller quits SDL.
int Shoot(const Shot& shot, AppSetup& setup) {
    GlWindow window;
    std::string error;
    if (!window.Open("medley shot", shot.size, SDL_WINDOW_HIDDEN, error)) return Fail(error);
    Renderer renderer;
    if (!renderer.Init(error)) return Fail(error);
    renderer.SetRenderScale(setup.settings().renderScale);

    auto store = std::make_unique<MemoryStore>();
    for (const auto& [key, value] : shot.presets) store->SetInt(key, value);
    SavedProgress::ChooseLevel(*store, shot.level);
    AppSetup::Ads ads = setup.DefaultAds(shot.seed);
    ads.autoClose = true;  // nobody is there to close an ad
    setup.Wire(std::move(store), nullptr, ads);
    Random::Seed(shot.seed);
    // The picture is the output; the game's log lines are not.
    struct Restore {
        int quiet = Log::AddSink([](const std::string&) {});
        ~Restore() {
            RaceEvents::Listen({});
            Log::RemoveSink(quiet);
        }
    } restore;
    int code = 0;
    {
        std::optional<Autoplay> bot;
        if (shot.autoplayReaction) {
            bot.emplace(shot.seed, *shot.autoplayReaction, 0.0);
            bot->tapsPanels = false;  // a picture of the win or loss panel needs the panel to stay
            bot->tapsAds = shot.autoplayAds;
            RaceEvents::Listen([&](const std::string& ev, const RaceEvents::Fields& f) { bot->OnRaceEvent(ev, f); });
        }
        HeadlessRunner runner(setup.Builder(true));
        // After the runner, which starts from the reference size: the layout, the camera and a
        // shared picture all take the size of the shot.
        Screen::SetSize(glm::vec2(shot.size));
        // A scripted share saves what this renderer draws.
        RendererScreenCapture capture(renderer, runner.scene());
        Platform::UseScreenCapture(&capture);
        SavedShareSheet sheet;
        Platform::UseShareSheet(&sheet);
        RunDriver driver(runner, shot.script ? &*shot.script : nullptr, bot ? &*bot : nullptr, &setup.ads());
        const int loads = runner.scene().loadCount();
        // A window has drawn the scene for a while before any frame a player sees: so have the last
        // few frames here.
        for (long long f = 0; f < shot.frames; ++f) {
            driver.Step(f);
            // Picture the level the run began on: stop at its reload.
            if (runner.scene().loadCount() != loads) break;
            if (f + GameFrame::kDrawnBeforeStill >= shot.frames) renderer.Draw(runner.scene(), shot.size);
        }
        renderer.Draw(runner.scene(), shot.size);
        const RgbaImage image = renderer.ReadPixels(shot.size);
        if (!PngEncoder::WriteFile(shot.out, image, PngEncoder::Channels::Rgb))
            code = Fail("cannot write " + Quote::Of(shot.out));
        Platform::UseScreenCapture(nullptr);
        Platform::UseShareSheet(nullptr);
    }
    return code;
}
}  // namespace

const char* ShotCommand::Help() {
    return "usage: medley shot [--level N] [--seed S] [--frames N | --seconds T] [--set KEY=VALUE]...\n"
           "                   [--script FILE | --autoplay [--reaction MS] [--autoplay-ads]]\n"
           "                   [--out FILE.png] [--size WxH]\n"
           "Builds the game scene headless, steps it N frames at 1/60 s (default 60; --seconds T: T of run time,\n"
           "fractions allowed, to the nearest frame)\n"
           "and writes one rendered frame as a PNG (default medley-shot.png, 720x1280). Level 1 and seed 1 unless\n"
           "given. --set presets an int in the store (e.g. CoinSaveID=900). --script plays the actions of a\n"
           "`medley sim` script; --autoplay lets the simulator's built-in player race meanwhile (reaction default\n"
           "250 ms): it taps start but leaves the panels up, and with --autoplay-ads it takes the win panel's ad.\n"
           "Ads come from the simulated ad network with the game's settings and close themselves at their end.\n"
           "With no display it draws offscreen (SDL_VIDEODRIVER=offscreen).\n";
}

// The arguments, script file included, are read before the settings are loaded or SDL starts, so a
// bad argument throws with nothing to undo.
int ShotCommand::Run(const std::vector<std::string>& words) {
    const Args args(words, {"--level", "--seed", "--frames", "--seconds", "--reaction", "--out", "--size", "--set", "--script"},
                    {"--help", "--autoplay", "--autoplay-ads"},
                    {.needs = {{"--reaction", "--autoplay"}, {"--autoplay-ads", "--autoplay"}},
                     .excludes = {{"--frames", "--seconds"}, {"--script", "--autoplay"}}});
    if (args.Has("--help")) {
        std::fputs(Help(), stdout);
        return 0;
    }
    if (!args.positionals().empty()) throw UsageError("shot takes no argument " + Quote::Of(args.positionals()[0]));
    Shot shot;
    shot.level = static_cast<int>(args.Int("--level", 1, 1, SavedProgress::kMaxLevel));
    shot.seed = static_cast<std::uint32_t>(args.Int("--seed", 1, 0, UINT32_MAX));
    // Seconds become frames at 60 a second, rounded to the nearest: 1.51 is 90.6 and so 91 frames.
    // The top of 100,000 seconds gives 6,000,000 frames, more than --frames itself accepts.
    shot.frames = args.Has("--seconds") ? std::llround(args.Number("--seconds", 1.0, 0.0, 100'000.0) * 60.0)
                                        : args.Int("--frames", 60, 0, 1'000'000);
    shot.presets = args.IntPresets();
    if (auto path = args.Value("--script")) shot.script = SimScript::Load(*path);
    // Milliseconds become seconds, so the default 250 is stored as 0.25. Without --autoplay the
    // value stays unset.
    if (args.Has("--autoplay"))
        shot.autoplayReaction = static_cast<double>(args.Int("--reaction", 250, 0, 60'000)) / 1000.0;
    shot.autoplayAds = args.Has("--autoplay-ads");
    shot.out = args.Value("--out").value_or("medley-shot.png");
    if (args.Has("--size")) shot.size = ParseSize(*args.Value("--size"));

    AppSetup setup;
    if (auto problem = setup.LoadSettings()) return Fail(*problem);

    // No display to show a window on: draw offscreen rather than fail.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // SDL chooses its video driver here from the environment, so the variable has to be set before
    // this call.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail(std::string("no video: ") + SDL_GetError());
    // SDL stays up to the exit: the GL driver is pinned (see GlWindow) and SDL's own record of it
    // must stay reachable with it.
    const int code = Shoot(shot, setup);
    // The path goes to standard output only on success; failures go to standard error, so a
    // calling script can read the output as the file name.
    if (code == 0) std::printf("%s\n", shot.out.c_str());
    return code;
}

}  // namespace medley
