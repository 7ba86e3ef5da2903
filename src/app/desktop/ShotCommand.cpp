#include "app/desktop/ShotCommand.h"

#include <SDL.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/cli/Args.h"
#include "app/desktop/GlWindow.h"
#include "app/render/Renderer.h"
#include "app/sim/Autoplay.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PngEncoder.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Storage.h"
#include "game/content/GameScene.h"
#include "game/content/SceneSettings.h"
#include "game/core/RaceEvents.h"

namespace medley {

namespace {
glm::ivec2 ParseSize(const std::string& text) {
    const auto x = text.find('x');
    const auto fail = [&] { return UsageError("--size takes WxH from 16x16 to 4096x4096, not '" + text + "'"); };
    if (x == std::string::npos) throw fail();
    try {
        return {static_cast<int>(Args::ParseInt(text.substr(0, x), "--size width", 16, 4096)),
                static_cast<int>(Args::ParseInt(text.substr(x + 1), "--size height", 16, 4096))};
    } catch (const UsageError&) {
        throw fail();
    }
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "medley shot: %s\n", what.c_str());
    return 1;
}

// Renders and writes once the scene has stepped; the window lives until the caller quits SDL.
int Shoot(glm::ivec2 size, int level, std::uint32_t seed, long long frames, const std::string& out,
          const SceneSettings& settings, std::optional<double> autoplayReaction) {
    GlWindow window;
    std::string error;
    if (!window.Open("medley shot", size, SDL_WINDOW_HIDDEN, error)) return Fail(error);
    Renderer renderer;
    if (!renderer.Init(error)) return Fail(error);

    MemoryStore store;
    store.SetInt("LevelSaveID", level);
    Storage::Use(&store);
    Platform::Reset();
    SimulatedAdNetwork ads(settings.adFillRate, settings.adLatency, seed);
    ads.autoClose = true;
    Platform::UseAdNetwork(&ads);
    Random::Seed(seed);
    Screen::SetSize(glm::vec2(size));
    int code = 0;
    {
        std::optional<Autoplay> bot;
        if (autoplayReaction) {
            bot.emplace(seed, *autoplayReaction, 0.0);
            bot->tapsPanels = false;  // a picture of the win or loss panel needs the panel to stay
            RaceEvents::Listen([&](const std::string& ev, const RaceEvents::Fields& f) { bot->OnRaceEvent(ev, f); });
        }
        HeadlessRunner runner([&](Scene& s) { GameScene::Build(s, settings); });
        const int loads = runner.scene().loadCount();
        for (long long f = 0; f < frames; ++f) {
            if (bot) bot->BeforeFrame(runner.scene());
            ads.Update(HeadlessRunner::kFrameSeconds);
            runner.Step();
            // Picture the level the run began on: stop at its reload.
            if (runner.scene().loadCount() != loads) break;
        }
        RaceEvents::Listen({});
        renderer.Draw(runner.scene(), size);
        const RgbaImage image = renderer.ReadPixels(size);
        if (!PngEncoder::WriteFile(out, image, PngEncoder::Channels::Rgb)) code = Fail("cannot write '" + out + "'");
    }
    Platform::UseAdNetwork(nullptr);
    Storage::Use(nullptr);
    return code;
}
}  // namespace

const char* ShotCommand::Help() {
    return "usage: medley shot [--level N] [--seed S] [--frames N | --seconds T] [--autoplay [--reaction MS]]\n"
           "                   [--out FILE.png] [--size WxH]\n"
           "Builds the game scene headless, steps it N frames at 1/60 s (default 60; --seconds T: T of run time)\n"
           "and writes one rendered frame as a PNG (default medley-shot.png, 720x1280). Level 1 and seed 1 unless\n"
           "given. --autoplay lets the simulator's built-in player race meanwhile (reaction default 250 ms); it\n"
           "taps start but leaves the panels up.\n"
           "With no display it draws offscreen (SDL_VIDEODRIVER=offscreen).\n";
}

int ShotCommand::Run(const std::vector<std::string>& words) {
    const Args args(words, {"--level", "--seed", "--frames", "--seconds", "--reaction", "--out", "--size"},
                    {"--help", "--autoplay"});
    if (args.Has("--help")) {
        std::fputs(Help(), stdout);
        return 0;
    }
    if (!args.positionals().empty()) throw UsageError("shot takes no argument '" + args.positionals()[0] + "'");
    const int level = static_cast<int>(args.Int("--level", 1, 1, INT_MAX - 1));
    const auto seed = static_cast<std::uint32_t>(args.Int("--seed", 1, 0, UINT32_MAX));
    if (args.Has("--frames") && args.Has("--seconds")) throw UsageError("--frames and --seconds cannot go together");
    const long long frames = args.Has("--seconds") ? args.Int("--seconds", 1, 0, 100'000) * 60
                                                   : args.Int("--frames", 60, 0, 1'000'000);
    std::optional<double> reaction;
    if (args.Has("--autoplay")) reaction = static_cast<double>(args.Int("--reaction", 250, 0, 60'000)) / 1000.0;
    const std::string out = args.Value("--out").value_or("medley-shot.png");
    const glm::ivec2 size = args.Has("--size") ? ParseSize(*args.Value("--size")) : glm::ivec2(720, 1280);

    SceneSettings settings;
    if (auto problem = settings.LoadOverrides(std::string(MEDLEY_ASSETS_DIR) + "/settings.json")) return Fail(*problem);

    // No display to show a window on: draw offscreen rather than fail.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail(std::string("no video: ") + SDL_GetError());
    // SDL stays up to the exit: the GL driver is pinned (see GlWindow) and SDL's own record of it
    // must stay reachable with it.
    const int code = Shoot(size, level, seed, frames, out, settings, reaction);
    if (code == 0) std::printf("%s\n", out.c_str());
    return code;
}

}  // namespace medley
