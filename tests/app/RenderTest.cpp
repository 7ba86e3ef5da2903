#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "../game/GameSceneFixture.h"
#include "app/render/Renderer.h"
#include "engine/core/Screen.h"
#include "engine/platform/PngEncoder.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/content/Palette.h"

namespace medley {
namespace {

constexpr glm::ivec2 kSize{360, 640};

glm::ivec3 PixelAt(const RgbaImage& image, int x, int y) {
    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x);
    const std::uint8_t* p = &image.pixels[at * 4u];
    return {p[0], p[1], p[2]};
}

// One hidden GLES 3.0 window with no display server for the whole run, or the reason there is
// none. It is never closed: unloading the GL driver mid-run would strand the driver's own
// allocations and the leak checker would blame them on us.
struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string failure;

    static const GlWindow& Get() {
        static const GlWindow made = Make();
        return made;
    }

private:
    static GlWindow Make() {
        GlWindow w;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return w.Fail("no video");
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        w.window = SDL_CreateWindow("render test", 0, 0, kSize.x, kSize.y, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!w.window) return w.Fail("no window");
        w.context = SDL_GL_CreateContext(w.window);
        if (!w.context) return w.Fail("no GLES 3.0 context");
        return w;
    }
    GlWindow& Fail(const char* what) {
        failure = std::string(what) + ": " + SDL_GetError();
        return *this;
    }
};

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const GlWindow& gl = GlWindow::Get();
        if (!gl.failure.empty()) GTEST_SKIP() << gl.failure;
        SDL_GL_MakeCurrent(gl.window, gl.context);
        Screen::SetSize(kSize);
    }
    void TearDown() override { Screen::Reset(); }
};

TEST_F(RenderTest, RaceViewShowsSkyTrackAndButtons) {
    GameSceneFixture game(12, 7);
    game.runner->Step(2);
    Scene& scene = game.runner->scene();
    ASSERT_TRUE(scene.System<UiSystem>().Click(*scene.Find("start", true)->GetComponent<Button>()));
    game.runner->StepSeconds(1.5);  // the menu slides away and the state buttons come in
    Renderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Init(error)) << error;
    renderer.Draw(scene, kSize);
    const RgbaImage image = renderer.ReadPixels(kSize);
    PngEncoder::WriteFile("/tmp/medley-render.png", image, PngEncoder::Channels::Rgb);

    ASSERT_TRUE(image.valid());
    ASSERT_EQ(image.width, kSize.x);
    ASSERT_EQ(image.height, kSize.y);
    for (const int x : {5, kSize.x / 2, kSize.x - 6}) {
        const glm::ivec3 sky = PixelAt(image, x, 2);
        EXPECT_GT(sky.z, sky.x + 30) << "sky along the top at x " << x;
        EXPECT_GT(sky.z, 150) << "sky along the top at x " << x;
    }

    // The state buttons' faces are drawn unlit in the player's colour, so they match it exactly.
    const glm::ivec3 face = glm::ivec3(glm::vec3(Palette::player) * 255.0f + 0.5f);
    int facePixels = 0;
    for (int y = image.height * 3 / 4; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            facePixels += glm::all(glm::lessThanEqual(glm::abs(PixelAt(image, x, y) - face), glm::ivec3(1)));
    EXPECT_GT(facePixels, image.width * image.height / 40) << "the state-button row along the bottom";

    std::set<int> colours;
    for (int y = 0; y < image.height; y += 2)
        for (int x = 0; x < image.width; x += 2) {
            const glm::ivec3 c = PixelAt(image, x, y) / 8;
            colours.insert((c.x << 10) | (c.y << 5) | c.z);
        }
    EXPECT_GT(colours.size(), 200u);
}

TEST_F(RenderTest, BadCallsDrawNothingAndDoNotCrash) {
    GameSceneFixture game(1);
    Renderer renderer;
    renderer.Draw(game.runner->scene(), kSize);  // before Init
    std::string error;
    ASSERT_TRUE(renderer.Init(error)) << error;
    renderer.Draw(game.runner->scene(), {0, 0});
    EXPECT_FALSE(renderer.ReadPixels({0, 5}).valid());
}

}  // namespace
}  // namespace medley
