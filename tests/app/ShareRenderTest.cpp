/*
 * Checks the picture made by the share button, once inside the test process and once through the
 * `medley shot` command. The first test draws the menu, taps share, steps the game until a share
 * request arrives, then compares the saved PNG with the earlier frame: different under the
 * buttons, nearly equal elsewhere. The second runs the program at a wide and a tall size and
 * checks the picture's dimensions and that sampled rows are drawn.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "../TempFolder.h"
#include "../game/GameSceneFixture.h"
#include "MedleyProcess.h"
#include "RenderTest.h"
#include "app/frame/UiPointer.h"
#include "app/render/Renderer.h"
#include "app/render/RendererScreenCapture.h"
#include "engine/platform/PngEncoder.h"
#include "engine/platform/RecordingShareSheet.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace medley {
namespace {

// In read-back rows, top first; screen rects count from the bottom.
glm::ivec2 CentreOf(Scene& scene, const char* name) {
    const glm::ivec2 c(RectTransform::Of(*scene.Find(name, true)).ScreenRect().center());
    // Flips the y axis: with a height of 100, a centre 10 above the bottom is in row 89.
    return {c.x, RenderTest::kSize.y - 1 - c.y};
}

int Difference(glm::ivec3 a, glm::ivec3 b) {
    // The largest gap in one channel, not the sum: (10, 20, 30) against (15, 8, 30) gives 12.
    const glm::ivec3 d = glm::abs(a - b);
    return std::max({d.x, d.y, d.z});
}

TEST_F(RenderTest, TheSharedPictureIsTheCamerasViewAtTheWindowSizeWithoutTheHud) {
    GameSceneFixture game(2, 3);
    Screen::SetSize(kSize);  // after the fixture's runner, which starts at the reference size
    Scene& scene = game.runner->scene();
    game.runner->Step();
    Renderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Init(error)) << error;
    RendererScreenCapture capture(renderer, scene);
    Platform::UseScreenCapture(&capture);
    const auto folder = MakeTempFolder("share-render");
    Platform::SetCacheDirectory(folder);

    renderer.Draw(scene, kSize);
    // Read before the tap, while the menu is up, so this frame serves as the version with the HUD.
    const RgbaImage seen = renderer.ReadPixels(kSize);
    UiPointer::Tap(*UiPointer::FindButton(scene, "share"));
    const auto& sheet = dynamic_cast<RecordingShareSheet&>(Platform::shareSheet());
    // The request may arrive some frames after the tap. Ten steps are the limit, so a share that
    // never happens fails below instead of hanging.
    for (int f = 0; f < 10 && sheet.requests.empty(); ++f) game.runner->Step();
    ASSERT_EQ(sheet.requests.size(), 1u);

    int w = 0, h = 0, channels = 0;
    // A last argument of 0 keeps the file's own channel count, which lets the check below tell RGB
    // from RGBA.
    stbi_uc* png = stbi_load((folder / "shared img.png").c_str(), &w, &h, &channels, 0);
    ASSERT_NE(png, nullptr) << "a PNG the decoder reads";
    RgbaImage shot{w, h, {}};
    // Adds an opaque alpha to each RGB triple, so that PixelAt can read both images in the same
    // layout.
    for (int i = 0; i < w * h; ++i) shot.pixels.insert(shot.pixels.end(), {png[3 * i], png[3 * i + 1], png[3 * i + 2], 255});
    stbi_image_free(png);
    EXPECT_EQ(glm::ivec2(w, h), kSize);
    EXPECT_EQ(channels, 3) << "RGB without alpha";
    if (std::getenv("MEDLEY_KEEP_SHOTS")) {
        PngEncoder::WriteFile("/tmp/medley-seen.png", seen, PngEncoder::Channels::Rgb);
        PngEncoder::WriteFile("/tmp/medley-shared.png", shot, PngEncoder::Channels::Rgb);
    }

    // Where the player sees the menu's buttons, the picture shows the track behind them.
    for (const char* name : {"start", "shop", "share", "rate", "settings", "CoinIcon"}) {
        SCOPED_TRACE(name);
        const glm::ivec2 at = CentreOf(scene, name);
        EXPECT_GT(Difference(PixelAt(seen, at.x, at.y), PixelAt(shot, at.x, at.y)), 40);
    }
    // Away from the HUD both show the same scene.
    for (const glm::ivec2 at : {glm::ivec2{kSize.x / 2, 20}, glm::ivec2{kSize.x / 2, kSize.y / 2 + 20}}) {
        SCOPED_TRACE(at.y);
        // Leaves room for small differences between two separate renderings, far below the 40
        // asked for under the buttons.
        EXPECT_LE(Difference(PixelAt(seen, at.x, at.y), PixelAt(shot, at.x, at.y)), 8);
    }
    // Platform was given the address of capture, a local, so the reset comes while that object
    // still exists.
    Platform::Reset();
}

// `medley shot --size` of any shape with a share in its script: the shared picture has the shot's
// size and is drawn all over (no rows left from a frame of another size).
TEST(ShotShare, TheSharedPictureTakesTheShotsSize) {
    for (const glm::ivec2 size : {glm::ivec2(400, 300), glm::ivec2(300, 900)}) {
        const std::string wxh = std::to_string(size.x) + "x" + std::to_string(size.y);
        SCOPED_TRACE(wxh);
        const auto folder = MakeTempFolder("shot-share");
        std::ofstream(folder / "share.txt") << "0.5 tap share\n";
        // XDG_CACHE_HOME sends the shared picture into the test's folder, under medley, and the
        // offscreen driver lets the program draw without a display.
        const Result r = Medley("shot --level 3 --seconds 1 --size " + wxh + " --script '" + (folder / "share.txt").string() +
                                    "' --out '" + (folder / "shot.png").string() + "'",
                                "2>&1", "env SDL_VIDEODRIVER=offscreen XDG_CACHE_HOME='" + folder.string() + "'");
        ASSERT_EQ(r.code, 0) << r.out;
        int w = 0, h = 0, channels = 0;
        // Asking for 3 channels fixes the pixel stride used below, whatever the file contains.
        stbi_uc* png = stbi_load((folder / "medley" / "shared img.png").c_str(), &w, &h, &channels, 3);
        ASSERT_NE(png, nullptr) << r.out;
        EXPECT_EQ(glm::ivec2(w, h), size);
        // For a height of 300 these are rows 0, 75, 150 and 299, so a band left undrawn at either
        // edge is noticed.
        for (const int row : {0, h / 4, h / 2, h - 1}) {
            int lit = 0;
            for (int x = 0; x < w; ++x) {
                const stbi_uc* p = png + 3 * (row * w + x);
                // Adds 1 for a pixel that is not pure black. At a width of 400 a row needs more
                // than 200 of them.
                lit += p[0] + p[1] + p[2] > 0;
            }
            EXPECT_GT(lit, w / 2) << "row " << row << " is drawn";
        }
        stbi_image_free(png);
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
}  // namespace medley
