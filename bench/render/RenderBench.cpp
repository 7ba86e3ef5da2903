// Frame time of a level-46 race drawn offscreen at 720x1280 on whatever GL the machine has (Mesa's
// software rasteriser in CI), with the autoplayer racing. Prints mean and 99th percentile, then the
// same frames drawn again without the UI, so the UI's share shows.
// usage: medley_render_bench [RENDER_SCALE]   (the world's share of the size, as Renderer.renderScale)
#include <SDL.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/desktop/GlWindow.h"
#include "app/drive/Autoplay.h"
#include "app/render/Renderer.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Storage.h"
#include "game/content/GameScene.h"
#include "game/core/LevelManager.h"
#include "game/core/RaceEvents.h"

// Each race frame is drawn and timed twice, first with all layers and then with the world alone,
// so the two lists stay the same length and can be compared frame by frame. Set-up failures and a
// run without race frames return 1.
int main(int argc, char** argv) {
    using namespace medley;
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "no video: %s\n", SDL_GetError()), 1;
    const glm::ivec2 size(720, 1280);
    GlWindow window;
    std::string error;
    Renderer renderer;
    // The order matters: Init runs only once Open has succeeded. As the renderer is declared after
    // the window, it is also destroyed before it.
    if (!window.Open("render bench", size, SDL_WINDOW_HIDDEN, error) || !renderer.Init(error))
        return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    const float scale = argc > 1 ? std::strtof(argv[1], nullptr) : 1.0f;
    renderer.SetRenderScale(scale);

    // The saved level and the seed are in place before the runner below builds the scene.
    MemoryStore store;
    store.SetInt("LevelSaveID", 46);
    Storage::Use(&store);
    Platform::Reset();
    Random::Seed(7);
    Screen::SetSize(glm::vec2(size));
    // The game's log lines would cost terminal time inside the measured frames.
    Log::AddSink([](const std::string&) {});
    Autoplay bot(7, 0.25, 0.0);
    RaceEvents::Listen([&](const std::string& ev, const RaceEvents::Fields& f) { bot.OnRaceEvent(ev, f); });
    std::vector<double> ms, worldMs;
    const auto timed = [&](Scene& scene, Renderer::Layers layers) {
        const auto t0 = std::chrono::steady_clock::now();
        renderer.Draw(scene, size, layers);
        // GL may queue work and return early, so without this wait the clock could stop before the
        // drawing is done.
        glFinish();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    };
    Renderer::Counts counts;
    {
        // The inner block destroys the runner and its scene while the store and the listener are
        // still in place.
        HeadlessRunner runner([](Scene& s) { GameScene::Build(s, {}); });
        for (int f = 0; f < 60 * 40; ++f) {
            bot.BeforeFrame(runner.scene());
            runner.Step();
            // Every frame is stepped, but only those of a running race after the first 120 are
            // timed, so at most 2400 - 120 = 2280 samples are taken.
            if (f < 120 || !LevelManager::instance || !LevelManager::instance->isPlaying) continue;
            ms.push_back(timed(runner.scene(), Renderer::Layers::All));
            worldMs.push_back(timed(runner.scene(), Renderer::Layers::World));
            // Equality makes this a single copy, at the 600th sample, right after the world-only
            // draw.
            if (ms.size() == 600) counts = renderer.counts();
        }
    }
    // The listener holds a reference to bot and Storage a pointer to store, both locals of main,
    // so both are let go here, ahead of any return below.
    RaceEvents::Listen({});
    Storage::Use(nullptr);
    // Past this point mean never divides by zero and p99 always has an element to index.
    if (ms.empty()) return std::fprintf(stderr, "no race frames drawn\n"), 1;
    const auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (const double x : v) sum += x;
        return sum / static_cast<double>(v.size());
    };
    // Takes a copy, since sorting must not reorder the caller's samples. With 2280 samples the
    // index is 2280 * 99 / 100 = 2257, which leaves 22 samples after it.
    const auto p99 = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() * 99 / 100];
    };
    std::printf("level-46 race at 720x1280 (world at %.2f): %zu frames, mean %.2f ms, p99 %.2f ms, %u hardware threads\n",
                scale, ms.size(), mean(ms), p99(ms), std::thread::hardware_concurrency());
    std::printf("the same frames without the UI: mean %.2f ms, p99 %.2f ms; the UI's share %.2f ms\n", mean(worldMs),
                p99(worldMs), mean(ms) - mean(worldMs));
    std::printf("ten seconds in: %d lit draws, %zu shapes of them merged\n", counts.litDraws, counts.merged);
    std::printf("triangles: %ld shapes, %ld merged, %ld crowd\n", counts.shapeTriangles, counts.batchTriangles,
                counts.crowdTriangles);
    return 0;
}
