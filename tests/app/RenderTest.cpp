#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include <GLES3/gl3.h>

#include "../game/GameSceneFixture.h"
#include "RenderTest.h"
#include "app/render/GlyphSchedule.h"
#include "app/render/Renderer.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Screen.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/CrowdStand.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/platform/PngEncoder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/content/Palette.h"

namespace medley {
namespace {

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
    const glm::ivec3 sky = PixelAt(image, kSize.x / 2, 2);
    EXPECT_GT(sky.z, sky.x + 30) << "sky at the top between the stands";
    EXPECT_GT(sky.z, 150) << "sky at the top between the stands";
    // The stands rise up either side to meet it: coloured, not a grey wall or the world's floor.
    for (const int x : {5, kSize.x - 6}) {
        const glm::ivec3 stand = PixelAt(image, x, kSize.y / 5);
        const int most = std::max({stand.x, stand.y, stand.z}), least = std::min({stand.x, stand.y, stand.z});
        EXPECT_GT(most - least, 40) << "a stand at the top corner at x " << x;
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

// A renderer's first frame draws the sky and the UI's flat rectangles without the flat program
// (built from the second frame on); the picture must not tell.
TEST_F(RenderTest, TheFirstFrameDrawsWithinALevelOfEveryLaterOne) {
    GameSceneFixture game(12, 7);
    game.runner->Step(2);
    Renderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Init(error)) << error;
    renderer.Draw(game.runner->scene(), kSize);
    const RgbaImage first = renderer.ReadPixels(kSize);
    renderer.Draw(game.runner->scene(), kSize);
    const RgbaImage second = renderer.ReadPixels(kSize);
    ASSERT_TRUE(first.valid());
    ASSERT_EQ(first.pixels.size(), second.pixels.size());
    int worst = 0;
    for (size_t i = 0; i < first.pixels.size(); ++i)
        worst = std::max(worst, std::abs(int(first.pixels[i]) - int(second.pixels[i])));
    EXPECT_LE(worst, 1);
}

// A bare scene of our own: a canvas at the reference size (so a canvas unit is half a pixel at
// kSize) and, when asked for, a camera at the origin looking along +z.
class OwnSceneTest : public RenderTest {
protected:
    // The set-up callback is empty, so the scene holds only what a test adds to it.
    HeadlessRunner runner{[](Scene&) {}};
    Scene& scene = runner.scene();

    // Places an image by its centre in canvas units. Both anchors sit at the canvas's lower left
    // corner, so the anchored position is counted from there and can be handed to At unchanged.
    Image& MakeImage(glm::vec2 centre, glm::vec2 size, glm::vec4 colour) {
        // The canvas is made on first use and shared by later images; a test that needs no UI
        // never gets one.
        if (!canvas_) {
            GameObject& g = scene.CreateObject("Canvas");
            RectTransform::Of(g);
            canvas_ = &g.AddComponent<Canvas>().transform();
        }
        RectTransform& r = RectTransform::Create(scene, "image", canvas_);
        r.SetAnchors({0, 0}, {0, 0});
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(centre);
        Image& image = r.gameObject().AddComponent<Image>();
        image.SetColor(colour);
        return image;
    }
    // Each call steps the scene by one frame and uses a new renderer, so the picture owes nothing
    // to earlier draws. Tests must set everything up before calling it.
    RgbaImage Render() {
        runner.Step();
        Renderer renderer;
        std::string error;
        EXPECT_TRUE(renderer.Init(error)) << error;
        renderer.Draw(scene, kSize);
        return renderer.ReadPixels(kSize);
    }
    // Pixels counted from the bottom left, like the canvas.
    static glm::ivec3 At(const RgbaImage& image, glm::vec2 canvasPoint) {
        // Canvas units are halved into pixels, then y is flipped because image rows run from the
        // top. {260, 540} becomes {130, 270}, which is row 640 - 1 - 270 = 369.
        const glm::ivec2 p(canvasPoint * 0.5f);
        return PixelAt(image, p.x, image.height - 1 - p.y);
    }
    // Allows 3 levels on each channel: {253, 2, 0} passes for red, {250, 0, 0} does not.
    static bool Near(glm::ivec3 a, glm::ivec3 b) {
        return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::ivec3(3)));
    }

private:
    // Null until the first MakeImage. The scene owns the object; this only points at it.
    Transform* canvas_ = nullptr;
};

TEST_F(OwnSceneTest, ASpriteWithPixelsIsDrawnTexturedAndTintedTheRightWayUp) {
    // 4 x 4, rows from the bottom: red | green below, blue | white above.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool right = x >= 2, top = y >= 2;
            const glm::u8vec4 c = top ? (right ? glm::u8vec4(255) : glm::u8vec4(0, 0, 255, 255))
                                      : (right ? glm::u8vec4(0, 255, 0, 255) : glm::u8vec4(255, 0, 0, 255));
            rgba.insert(rgba.end(), {c.x, c.y, c.z, c.w});
        }
    Image& image = MakeImage({360, 640}, {400, 400}, {1, 1, 0, 1});  // tinted yellow
    image.SetSprite(std::make_shared<Sprite>("quarters", glm::ivec2(4), rgba));
    const RgbaImage shot = Render();
    // The image covers x 160 to 560 and y 440 to 840, so the four points, 100 units from its
    // centre each way, are the middles of the four quarters, clear of the blended seams.
    EXPECT_TRUE(Near(At(shot, {260, 540}), {255, 0, 0})) << "red stays red";
    EXPECT_TRUE(Near(At(shot, {460, 540}), {0, 255, 0})) << "green stays green";
    EXPECT_TRUE(Near(At(shot, {260, 740}), {0, 0, 0})) << "blue times yellow is black";
    EXPECT_TRUE(Near(At(shot, {460, 740}), {255, 255, 0})) << "white takes the tint";
}

// The start-up makes the menu's textures on the scene's thread while the window opens.
TEST_F(OwnSceneTest, SpritesMadeAheadOnAnotherThreadDrawAsTheyAreAndAReplacedOneIsNotShownStale) {
    const auto solid = [](const char* name, glm::u8vec4 c) {
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < 16; ++i) rgba.insert(rgba.end(), {c.x, c.y, c.z, c.w});
        return std::make_shared<Sprite>(name, glm::ivec2(4), rgba);
    };
    Image& kept = MakeImage({200, 640}, {200, 200}, {1, 1, 1, 1});
    Image& replaced = MakeImage({520, 640}, {200, 200}, {1, 1, 1, 1});
    kept.SetSprite(solid("red", {255, 0, 0, 255}));
    replaced.SetSprite(solid("blue", {0, 0, 255, 255}));
    runner.Step();
    Renderer renderer;
    // Joining at once means the scene is never touched by two threads together. What is tested is
    // that work done on another thread, before Init, can be used by the drawing thread.
    std::thread([&] { renderer.Prepare(scene); }).join();
    // Swapped after Prepare has seen the blue sprite and before the first draw. A renderer that
    // kept its prepared texture by image rather than by sprite would show blue here.
    replaced.SetSprite(solid("green", {0, 255, 0, 255}));
    std::string error;
    ASSERT_TRUE(renderer.Init(error)) << error;
    renderer.Draw(scene, kSize);
    const RgbaImage shot = renderer.ReadPixels(kSize);
    EXPECT_TRUE(Near(At(shot, {200, 640}), {255, 0, 0}));
    EXPECT_TRUE(Near(At(shot, {520, 640}), {0, 255, 0})) << "the sprite drawn is the one the image holds now";
}

// A painted picture is let go once its texture is made; a renderer that needs it again (another
// window, a context made afresh) paints it again instead of drawing it empty.
TEST_F(OwnSceneTest, APaintedSpriteIsLetGoOnceDrawnAndPaintedAgainWhenNeededAgain) {
    int painted = 0;
    const auto sprite = std::make_shared<Sprite>("painted", glm::ivec2(4), Sprite::Paint([&] {
        ++painted;
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < 16; ++i) rgba.insert(rgba.end(), {255, 0, 0, 255});
        return rgba;
    }));
    MakeImage({360, 640}, {300, 300}, {1, 1, 1, 1}).SetSprite(sprite);
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        const RgbaImage shot = Render();
        EXPECT_TRUE(Near(At(shot, {360, 640}), {255, 0, 0}));
        EXPECT_TRUE(sprite->released()) << "the texture holds the pixels";
        EXPECT_EQ(painted, pass);
    }
}

TEST_F(OwnSceneTest, ParticlesUnderTheCanvasAreDrawnInScreenSpaceOverWhatCameBefore) {
    Image& back = MakeImage({360, 640}, {400, 400}, {1, 0, 0, 1});
    GameObject& g = scene.CreateObject("sparks", back.transform().parent());
    g.transform().SetPosition({180.0f, 320.0f, 0.0f});  // the canvas's centre, in screen pixels
    auto& fx = g.AddComponent<ParticleEffect>();
    // No loop, no steady rate and one burst of one at time 0 give exactly one particle; with zero
    // speed it stays at the object's position, so the sample points are known.
    fx.loop = false;
    fx.rateOverTime = 0.0f;
    fx.bursts = {{0.0f, 1}};
    fx.startSpeed = {0.0f, 0.0f};
    fx.startSize = {80.0f, 80.0f};  // canvas units: 40 pixels across here
    fx.startColour = {0, 1, 0, 1};
    fx.simulationSpace = ParticleEffect::Space::World;
    const RgbaImage shot = Render();
    ASSERT_EQ(fx.particles().size(), 1u);
    EXPECT_TRUE(Near(At(shot, {360, 640}), {0, 255, 0})) << "the disc's middle, over the image";
    // This point is 60 units above the centre: outside the disc's radius of 40, still inside the
    // image's half height of 200.
    EXPECT_TRUE(Near(At(shot, {360, 700}), {255, 0, 0})) << "beyond its rim, the image";
}

TEST_F(OwnSceneTest, ParticlesWithASpriteShowItInsteadOfADisc) {
    // 2 x 2: blue on the bottom row, yellow on the top, all opaque to the corners.
    const std::vector<std::uint8_t> rgba{0, 0, 255, 255, 0, 0, 255, 255, 255, 255, 0, 255, 255, 255, 0, 255};
    // The red image behind gives every miss a colour of its own: where the particle does not
    // cover, red shows rather than the background.
    Image& back = MakeImage({360, 640}, {400, 400}, {1, 0, 0, 1});
    GameObject& g = scene.CreateObject("faces", back.transform().parent());
    g.transform().SetPosition({180.0f, 320.0f, 0.0f});
    auto& fx = g.AddComponent<ParticleEffect>();
    fx.loop = false;
    fx.rateOverTime = 0.0f;
    fx.bursts = {{0.0f, 1}};
    fx.startSpeed = {0.0f, 0.0f};
    fx.startSize = {120.0f, 120.0f};  // 60 pixels across here
    fx.simulationSpace = ParticleEffect::Space::World;
    fx.sprite = std::make_shared<Sprite>("halves", glm::ivec2(2), rgba);
    const RgbaImage shot = Render();
    ASSERT_EQ(fx.particles().size(), 1u);
    EXPECT_TRUE(Near(At(shot, {360, 600}), {0, 0, 255})) << "the picture's lower half, the right way up";
    EXPECT_TRUE(Near(At(shot, {360, 680}), {255, 255, 0})) << "its upper half";
    // The point is 56 units left of and below the centre. That is inside the square, whose half
    // side is 60, but about 79 away along the diagonal, beyond a disc of radius 60.
    EXPECT_TRUE(Near(At(shot, {304, 584}), {0, 0, 255})) << "out to its corner, where a disc is clear";
}

TEST_F(OwnSceneTest, ASlicedSpriteKeepsItsBorderWidthWhenStretched) {
    // 40 x 40: a red frame 10 pixels wide round white. On screen a sprite pixel is half a pixel
    // here, so sliced the frame is 5 pixels wide; stretched to 200 pixels it would be 50.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            // Columns and rows 0 to 9 and 30 to 39 are red, leaving a white middle of 20 x 20.
            const bool frame = x < 10 || y < 10 || x >= 30 || y >= 30;
            const std::uint8_t other = frame ? 0 : 255;
            rgba.insert(rgba.end(), {255, other, other, 255});
        }
    Image& image = MakeImage({360, 640}, {400, 400}, glm::vec4(1.0f));
    image.type = Image::Type::Sliced;
    // The last argument is the border, 10 sprite pixels on each of the four sides, matching the
    // red frame. Slicing keeps those strips at their own width and stretches only what lies
    // between them.
    image.SetSprite(std::make_shared<Sprite>("frame", glm::ivec2(40), rgba, glm::vec4(10.0f)));
    const RgbaImage shot = Render();
    // The image's left edge is at 160, so this is one screen pixel in, within the 5 pixel frame.
    // The next point, at 200, is 20 pixels in: past a sliced frame but still inside a stretched
    // one of 50.
    EXPECT_TRUE(Near(At(shot, {162, 640}), {255, 0, 0})) << "the frame along the left edge";
    EXPECT_TRUE(Near(At(shot, {200, 640}), {255, 255, 255})) << "inside the frame, where a stretched one would be red";
    // The top edge is at 840, so this is 2 pixels below it.
    EXPECT_TRUE(Near(At(shot, {360, 836}), {255, 0, 0})) << "the frame along the top edge";
}

// Its middle and edges one colour, so drawn flat; its corners cut round, so drawn from the texture.
TEST_F(OwnSceneTest, ASlicedSpriteDrawnPartFlatShowsTheSameTintEverywhereAndItsClearCorners) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool corner = (x < 4 || x >= 36) && (y < 4 || y >= 36);
            rgba.insert(rgba.end(), {255, 255, 255, static_cast<std::uint8_t>(corner ? 0 : 255)});
        }
    MakeImage({360, 640}, {720, 1280}, {0.0f, 0.0f, 1.0f, 1.0f});  // blue behind
    Image& image = MakeImage({360, 640}, {400, 400}, {1.0f, 0.0f, 0.0f, 0.5f});
    image.type = Image::Type::Sliced;
    image.SetSprite(std::make_shared<Sprite>("rounded", glm::ivec2(40), rgba, glm::vec4(10.0f)));
    const RgbaImage shot = Render();
    const glm::ivec3 half(128, 0, 128);  // half red over blue
    for (const glm::vec2 at : {glm::vec2(360, 640), glm::vec2(164, 640), glm::vec2(360, 836), glm::vec2(176, 476)})
        EXPECT_TRUE(Near(At(shot, at), half)) << "at " << at.x << ", " << at.y;
    EXPECT_TRUE(Near(At(shot, {161, 441}), {0, 0, 255})) << "a corner's clear texels";
}

// Small print's outline comes baked from the atlas's smaller levels; it must ring the glyphs as
// darkly as at the atlas's own size.
TEST_F(OwnSceneTest, OutlinedPrintIsRingedAsDarklyAtEverySize) {
    MakeImage({360, 640}, {720, 1280}, {0.5f, 0.5f, 0.5f, 1.0f});
    const int sizes[] = {36, 52, 80, 128};  // 18 to 64 pixels on screen
    for (size_t k = 0; k < std::size(sizes); ++k) {
        RectTransform& r = RectTransform::Create(scene, "label", &MakeImage({360, 200 + 300 * float(k)}, {700, 260},
                                                                             glm::vec4(0.0f)).transform());
        r.SetAnchors({0, 0}, {1, 1});
        r.SetSizeDelta({0, 0});
        Text& text = r.gameObject().AddComponent<Text>();
        text.SetText("Hurdle");
        text.fontSize = sizes[k];
        text.outline = true;
        text.outlineColor = {0.0f, 0.0f, 0.0f, 1.0f};
    }
    const RgbaImage shot = Render();
    // Darkness and lightness summed over each label's band: the outline reaches a fixed share of
    // the size, so the two keep one proportion at every size (a pale or missing ring would not).
    std::vector<double> ratios;
    for (size_t k = 0; k < std::size(sizes); ++k) {
        int dark = 0, light = 0;
        const int top = shot.height - 1 - static_cast<int>((200 + 300 * k + 130) / 2);
        for (int y = top; y < top + 130; ++y)
            for (int x = 0; x < shot.width; ++x) {
                const int v = PixelAt(shot, x, y).x;
                dark += std::max(0, 128 - v);
                light += std::max(0, v - 128);
            }
        ASSERT_GT(light, 0) << sizes[k];
        ratios.push_back(static_cast<double>(dark) / light);
    }
    EXPECT_GT(ratios.back(), 0.5) << "the ring at the atlas's own size";
    for (size_t k = 0; k + 1 < ratios.size(); ++k) {
        EXPECT_GT(ratios[k], 0.85 * ratios.back()) << "font size " << sizes[k];
        EXPECT_LT(ratios[k], 1.2 * ratios.back()) << "font size " << sizes[k];
    }
}

TEST_F(OwnSceneTest, FilledImagesCoverTheirFillFromTheirOrigin) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        // The number's meaning depends on the method: 1 is the top for a vertical fill but the
        // right for a horizontal or radial one.
        int origin;
        bool clockwise;
        glm::vec2 coveredSide;  // from the image's centre towards the half it fills
    };
    // For radial fills the covered side follows from origin and direction: half a turn clockwise
    // from the bottom sweeps up the left side, so the left half is filled; clockwise from the
    // right goes down and fills the lower half.
    const Case cases[] = {
        {"vertical from the bottom", Image::FillMethod::Vertical, 0, true, {0, -1}},
        {"vertical from the top", Image::FillMethod::Vertical, 1, true, {0, 1}},
        {"horizontal from the right", Image::FillMethod::Horizontal, 1, true, {1, 0}},
        {"radial from the bottom, clockwise", Image::FillMethod::Radial360, 0, true, {-1, 0}},
        {"radial from the right, clockwise", Image::FillMethod::Radial360, 1, true, {0, -1}},
        {"radial from the top, anticlockwise", Image::FillMethod::Radial360, 2, false, {-1, 0}},
    };
    const glm::vec4 magenta(1, 0, 1, 1);
    constexpr float kSide = 200.0f;
    // Lays the cases out in two columns and three rows so the 200 unit squares never overlap. Case
    // 3 lands at (180 + 360, 240 + 400) = (540, 640).
    const auto centreOf = [](size_t i) { return glm::vec2(180 + 360 * (i % 2), 240 + 400 * (i / 2)); };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Image& image = MakeImage(centreOf(i), glm::vec2(kSide), magenta);
        image.type = Image::Type::Filled;
        image.fillMethod = cases[i].method;
        image.fillOrigin = cases[i].origin;
        image.fillClockwise = cases[i].clockwise;
        image.SetFillAmount(0.5f);
    }
    const RgbaImage shot = Render();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const glm::vec2 centre = centreOf(i);
        // Half of the half side, 50 units from the centre, is the middle of the covered half. The
        // mirrored point must be empty, which catches a fill that grows from the wrong side.
        EXPECT_TRUE(Near(At(shot, centre + c.coveredSide * kSide * 0.25f), {255, 0, 255})) << c.name;
        EXPECT_FALSE(Near(At(shot, centre - c.coveredSide * kSide * 0.25f), {255, 0, 255})) << c.name;
        int covered = 0, all = 0;
        // Samples every 4 units, two pixels, and stays 2 units inside the edges: 49 points a side,
        // 2401 in all.
        for (float y = -kSide / 2 + 2; y < kSide / 2 - 2; y += 4)
            for (float x = -kSide / 2 + 2; x < kSide / 2 - 2; x += 4, ++all)
                covered += Near(At(shot, centre + glm::vec2(x, y)), {255, 0, 255});
        // The two points above would also pass for a wrong shape or amount; the share of covered
        // samples pins it to half. The slack of 0.03 is about 72 samples, enough for those lying
        // along the dividing line.
        EXPECT_NEAR(static_cast<double>(covered) / all, 0.5, 0.03) << c.name;
    }
}

TEST_F(OwnSceneTest, EachMaterialSlotColoursItsBandOfTheShape) {
    scene.CreateObject("eye").AddComponent<Camera>();
    GameObject& box = scene.CreateObject("box");
    box.transform().SetLocalPosition({0, 0, 3});
    // Unlit materials keep their exact colour, so no light has to be set up or allowed for.
    const Material red{.color = {1, 0, 0, 1}, .unlit = true}, blue{.color = {0, 0, 1, 1}, .unlit = true};
    box.AddComponent<MeshRenderer>(PrimitiveMesh::Box).SetMaterials({red, blue});
    const RgbaImage shot = Render();
    // The camera looks straight at the box, so the canvas's centre, y 640, is its middle; 580 and
    // 700 lie on either side of the border between the bands.
    EXPECT_TRUE(Near(At(shot, {360, 580}), {255, 0, 0})) << "slot 0, the lower half";
    EXPECT_TRUE(Near(At(shot, {360, 700}), {0, 0, 255})) << "slot 1, the upper half";

    box.GetComponent<MeshRenderer>()->SetMaterial(1, {.color = {0, 1, 0, 1}, .unlit = true});
    EXPECT_TRUE(Near(At(Render(), {360, 700}), {0, 255, 0})) << "a swapped slot shows";
}

// Still shapes are merged after a few frames and leave their mesh the moment they move or fade:
// the picture shows every change at once, and matches one drawn with nothing merged.
TEST_F(OwnSceneTest, StillShapesMergeAndAChangedOneIsDrawnWhereItIsNow) {
    scene.CreateObject("eye").AddComponent<Camera>();
    const Material red{.color = {1, 0, 0, 1}, .unlit = true}, blue{.color = {0, 0, 1, 1}, .unlit = true};
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 4; ++i) {
        GameObject& box = scene.CreateObject("box");
        box.transform().SetLocalPosition({-1.5f + static_cast<float>(i), -1.0f, 6});
        box.transform().SetLocalScale(glm::vec3(0.8f));
        box.AddComponent<MeshRenderer>(PrimitiveMesh::Box, i % 2 ? red : blue);
        boxes.push_back(&box);
    }
    GameObject& striped = scene.CreateObject("striped");
    striped.transform().SetLocalPosition({0, 1, 6});
    striped.AddComponent<MeshRenderer>(PrimitiveMesh::Box).SetMaterials({red, blue});

    Renderer kept;
    std::string error;
    ASSERT_TRUE(kept.Init(error)) << error;
    const auto drawKept = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            runner.Step();
            kept.Draw(scene, kSize);
        }
        return kept.ReadPixels(kSize);
    };
    const auto same = [](const RgbaImage& a, const RgbaImage& b) {
        for (size_t i = 0; i < a.pixels.size(); ++i)
            if (std::abs(a.pixels[i] - b.pixels[i]) > 2) return false;
        return a.pixels.size() == b.pixels.size();
    };
    RgbaImage shot = drawKept(6);
    EXPECT_EQ(kept.counts().merged, 5u);
    EXPECT_EQ(kept.counts().litDraws, 1) << "shapes whose colours fit the slots share one mesh";
    EXPECT_TRUE(same(shot, Render()));

    boxes[0]->transform().SetLocalPosition({-1.5f, -2.5f, 6});  // moved
    boxes[3]->GetComponent<MeshRenderer>()->SetMaterial(0, {.color = {0, 1, 0, 0.5f}});  // see-through
    boxes[2]->SetActive(false);
    shot = drawKept(1);
    EXPECT_EQ(kept.counts().merged, 2u);
    EXPECT_TRUE(same(shot, Render())) << "nothing is drawn where it was";
    shot = drawKept(6);
    EXPECT_EQ(kept.counts().merged, 2u) << "a shape that changed once is not merged again";
    EXPECT_TRUE(same(shot, Render()));
}

// More colours than one draw's table holds spill into a second draw, each shape keeping its own,
// whether the shapes are merged (still for a few frames) or streamed (the first frame, as anything moving).
TEST_F(OwnSceneTest, ShapesOfMoreColoursThanATableHoldsDrawInTwoCallsMergedOrNot) {
    scene.CreateObject("eye").AddComponent<Camera>();
    constexpr int kColumns = 10, kRows = 7;
    for (int i = 0; i < kColumns * kRows; ++i) {
        GameObject& box = scene.CreateObject("box");
        box.transform().SetLocalPosition({-1.6f + 0.35f * static_cast<float>(i % kColumns), -1.0f + 0.35f * static_cast<float>(i / kColumns), 6});
        box.transform().SetLocalScale(glm::vec3(0.3f));
        const float shade = static_cast<float>(i) / (kColumns * kRows - 1);
        box.AddComponent<MeshRenderer>(PrimitiveMesh::Box, Material{.color = {shade, 1 - shade, 0.5f, 1}, .unlit = true});
    }
    Renderer kept, fresh;
    std::string error;
    ASSERT_TRUE(kept.Init(error)) << error;
    ASSERT_TRUE(fresh.Init(error)) << error;
    runner.Step();
    fresh.Draw(scene, kSize);
    const RgbaImage streamed = fresh.ReadPixels(kSize);
    EXPECT_EQ(fresh.counts().merged, 0u);
    EXPECT_EQ(fresh.counts().litDraws, 2);
    for (int f = 0; f < 6; ++f) {
        runner.Step();
        kept.Draw(scene, kSize);
    }
    const RgbaImage shot = kept.ReadPixels(kSize);
    EXPECT_EQ(kept.counts().merged, static_cast<size_t>(kColumns * kRows));
    EXPECT_EQ(kept.counts().litDraws, 2);
    ASSERT_EQ(shot.pixels.size(), streamed.pixels.size());
    for (size_t i = 0; i < shot.pixels.size(); ++i)
        ASSERT_LE(std::abs(shot.pixels[i] - streamed.pixels[i]), 2) << "at byte " << i;
}

// A shape mirrored by its transform (a racer's left side made from its right) still shows its outside,
// drawn on its own or merged, however many colours it has.
TEST_F(OwnSceneTest, AMirroredShapeShowsItsOutside) {
    scene.CreateObject("eye").AddComponent<Camera>();
    struct Case {
        const char* what;
        PrimitiveMesh mesh;
        glm::vec3 scale;
        int colours;
    };
    const Case cases[] = {
        {"a quad", PrimitiveMesh::Quad, {1, 1, 1}, 1},
        {"a quad flipped left to right", PrimitiveMesh::Quad, {-1, 1, 1}, 1},
        {"a two-coloured quad flipped upside down", PrimitiveMesh::Quad, {1, -1, 1}, 2},
    };
    const Material green{.color = {0, 1, 0, 1}, .unlit = true};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& shape = scene.CreateObject("shape");
        shape.transform().SetLocalPosition({0, 0, 3});
        shape.transform().SetLocalScale(c.scale);
        shape.AddComponent<MeshRenderer>(c.mesh).SetMaterials(std::vector<Material>(static_cast<size_t>(c.colours), green));
        Renderer kept;
        std::string error;
        ASSERT_TRUE(kept.Init(error)) << error;
        for (int f = 0; f < 6; ++f) {
            runner.Step();
            kept.Draw(scene, kSize);
            if (f == 0 || f == 5) {
                EXPECT_TRUE(Near(At(kept.ReadPixels(kSize), {360, 640}), {0, 255, 0})) << "frame " << f;
            }
        }
        EXPECT_EQ(kept.counts().merged, 1u);
        scene.Destroy(shape);
    }
}

// Shapes wholly out of the view are not sent, judged by their whole extent: one whose middle is
// behind the eye, above the view or off to one side still shows where it reaches in.
TEST_F(OwnSceneTest, AShapeReachingIntoTheViewIsDrawnWhereverItsMiddleIs) {
    scene.CreateObject("eye").AddComponent<Camera>();
    struct Case {
        const char* what;
        PrimitiveMesh mesh;
        glm::vec3 at, size;
        glm::vec2 seenAt;  // canvas point
    };
    const Case cases[] = {
        {"a long box whose middle is at the eye", PrimitiveMesh::Box, {0, -1, 0}, {0.5f, 0.2f, 40}, {360, 418}},
        {"a capsule whose middle is above the view", PrimitiveMesh::Capsule, {1, 4.2f, 6}, {0.6f, 1, 0.6f}, {545, 1250}},
        {"a plane whose middle is off to the left", PrimitiveMesh::Plane, {-8, -1.5f, 8}, {1, 1, 1}, {54, 499}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& shape = scene.CreateObject("shape");
        shape.transform().SetLocalPosition(c.at);
        shape.transform().SetLocalScale(c.size);
        shape.AddComponent<MeshRenderer>(c.mesh, Material{.color = {0, 1, 0, 1}, .unlit = true});
        EXPECT_TRUE(Near(At(Render(), c.seenAt), {0, 255, 0}));
        scene.Destroy(shape);
    }
}

// A long stand that starts behind the eye and runs on past it is drawn where it lies in front.
TEST_F(OwnSceneTest, AStandPassingTheEyeShowsItsCrowdInFront) {
    scene.CreateObject("eye").AddComponent<Camera>();
    const RgbaImage empty = Render();
    GameObject& holder = scene.CreateObject("stand");
    holder.transform().SetLocalPosition({1.0f, -1.0f, -20.0f});
    auto& stand = holder.AddComponent<CrowdStand>();
    stand.rows = 1;
    stand.columns = 64;
    stand.spacing = {0.85f, 0.8f};
    stand.fill = 1.0f;
    const RgbaImage shot = Render();
    // Figures from a few metres ahead of the eye on into the distance, right of the middle.
    int crowd = 0;
    for (int y = 200; y < 400; ++y)
        for (int x = 180; x < 360; ++x) crowd += PixelAt(shot, x, y) != PixelAt(empty, x, y);
    EXPECT_GT(crowd, 2000);
}

// The world is left unshaded only under a solid strip across the whole bottom edge: through a
// see-through or a narrower strip, and right above a solid one, it shows as it would anyway.
TEST_F(OwnSceneTest, TheWorldShowsWhereverTheBottomStripDoesNotHideIt) {
    scene.CreateObject("eye").AddComponent<Camera>();
    GameObject& wall = scene.CreateObject("wall");
    wall.transform().SetLocalPosition({0, 0, 8});
    wall.transform().SetLocalScale(glm::vec3(10.0f));
    wall.AddComponent<MeshRenderer>(PrimitiveMesh::Box, Material{.color = {1, 0, 0, 1}, .unlit = true});
    Image& strip = MakeImage({360, 50}, {720, 100}, {1, 1, 1, 1});
    struct Case {
        const char* what;
        float width, alpha, scale;
        glm::ivec3 inStrip;  // at the left, halfway up
    };
    const Case cases[] = {
        {"solid, full width", 720, 1.0f, 1.0f, {255, 255, 255}},
        {"solid, world at half size", 720, 1.0f, 0.5f, {255, 255, 255}},
        {"see-through", 720, 0.5f, 1.0f, {255, 128, 128}},
        {"narrower than the screen", 600, 1.0f, 1.0f, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform::Of(strip.gameObject()).SetSizeDelta({c.width, 100});
        strip.SetColor({1, 1, 1, c.alpha});
        runner.Step();
        Renderer renderer;
        std::string error;
        ASSERT_TRUE(renderer.Init(error)) << error;
        renderer.SetRenderScale(c.scale);
        renderer.Draw(scene, kSize);
        const RgbaImage shot = renderer.ReadPixels(kSize);
        EXPECT_TRUE(Near(At(shot, {20, 50}), c.inStrip));
        for (const float y : {101.0f, 103.0f, 640.0f})
            EXPECT_TRUE(Near(At(shot, {360, y}), {255, 0, 0})) << "the world at canvas row " << y;
    }
}

// A world drawn at half size is the full one, softened; the UI over it keeps every pixel.
TEST_F(RenderTest, AScaledWorldLooksTheSameUnderASharpUi) {
    GameSceneFixture game(12, 7);
    game.runner->Step(2);
    // Each scale gets a new renderer while the scene stays unstepped, so the scale is the only
    // thing that differs between pictures.
    const auto draw = [&](float scale) {
        Renderer renderer;
        std::string error;
        EXPECT_TRUE(renderer.Init(error)) << error;
        renderer.SetRenderScale(scale);
        renderer.Draw(game.runner->scene(), kSize);
        return renderer.ReadPixels(kSize);
    };
    const RgbaImage full = draw(1.0f), half = draw(0.5f);
    ASSERT_TRUE(full.valid() && half.valid());
    // Equal pictures would mean the scale was ignored, and the closeness check below would then
    // pass for nothing.
    EXPECT_FALSE(full.pixels == half.pixels);
    double difference = 0.0;
    for (size_t i = 0; i < full.pixels.size(); ++i) difference += std::abs(full.pixels[i] - half.pixels[i]);
    // The mean over all channel bytes, out of 255. Softened edges may be far off one by one, but a
    // shifted or wrongly stretched world would raise the average.
    EXPECT_LT(difference / static_cast<double>(full.pixels.size()), 4.0);
    // The menu's start button: opaque UI, drawn at full size either way.
    for (int y = kSize.y * 82 / 100; y < kSize.y * 88 / 100; ++y)
        for (int x = kSize.x / 4; x < kSize.x * 3 / 4; ++x)
            ASSERT_EQ(PixelAt(full, x, y), PixelAt(half, x, y)) << x << ", " << y;
    // Scale 0 has to give the very pixels of 0.25, so it is raised to that floor rather than
    // producing an empty target.
    EXPECT_TRUE(draw(0.0f).pixels == draw(0.25f).pixels) << "kept to a quarter at least";
}

// The window lets the shader compiler go once the menu's programs are built; programs built after
// that (another renderer's, the scaled world's stretch) must draw as they did before.
TEST_F(RenderTest, ProgramsBuiltAfterTheCompilerIsLetGoDrawTheSame) {
    GameSceneFixture game(12, 7);
    game.runner->Step(2);
    const auto draw = [&] {
        Renderer renderer;
        std::string error;
        EXPECT_TRUE(renderer.Init(error)) << error;
        renderer.SetRenderScale(0.5f);
        // The second frame builds the programs the first leaves to it.
        renderer.Draw(game.runner->scene(), kSize);
        renderer.Draw(game.runner->scene(), kSize);
        return renderer.ReadPixels(kSize);
    };
    const RgbaImage before = draw();
    glReleaseShaderCompiler();
    const RgbaImage after = draw();
    ASSERT_TRUE(before.valid() && after.valid());
    EXPECT_TRUE(before.pixels == after.pixels);
}

TEST_F(RenderTest, BadCallsDrawNothingAndDoNotCrash) {
    GameSceneFixture game(1);
    Renderer renderer;
    renderer.Draw(game.runner->scene(), kSize);  // before Init
    std::string error;
    ASSERT_TRUE(renderer.Init(error)) << error;
    // A window can have no area, for instance while minimised. Drawing at that size must simply
    // return, and reading it back gives an image that reports itself invalid.
    renderer.Draw(game.runner->scene(), {0, 0});
    EXPECT_FALSE(renderer.ReadPixels({0, 5}).valid());
}

// A build without threads rasterises the glyphs its first frame prints just before drawing it, and
// the rest a few a frame after. The first frame's words are all there: only the edges of minified
// print differ a little, whose smaller levels in the whole bake average in neighbours not drawn yet
// here. Once every glyph is in, the frames are the same.
TEST_F(RenderTest, TheFontRasterisedAsPrintNeedsItDrawsTheSameMenu) {
    GameSceneFixture game(1);
    game.runner->Step(2);
    const auto draw = [&](Renderer::FontBake bake, int frames) {
        Renderer renderer(bake);
        std::string error;
        EXPECT_TRUE(renderer.Init(error)) << error;
        for (int i = 0; i < frames; ++i) renderer.Draw(game.runner->scene(), kSize);
        return renderer.ReadPixels(kSize);
    };
    struct Difference {
        int largest = 0;
        long pixels = 0;
    };
    const auto compare = [](const RgbaImage& a, const RgbaImage& b) {
        Difference d;
        for (size_t i = 0; i + 3 < a.pixels.size(); i += 4) {
            int most = 0;
            for (size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])));
            d.largest = std::max(d.largest, most);
            d.pixels += most > 0;
        }
        return d;
    };
    const RgbaImage first = draw(Renderer::FontBake::Inline, 1);
    ASSERT_TRUE(first.valid());
    const Difference atFirst = compare(first, draw(Renderer::FontBake::Background, 1));
    // A glyph missing would differ by most of the range over its middle.
    EXPECT_LT(atFirst.largest, 96);
    EXPECT_LT(atFirst.pixels, kSize.x * kSize.y / 100);
    const int frames = 2 + 2 * 95 / GlyphSchedule::kGlyphsAFrame;
    const Difference later = compare(draw(Renderer::FontBake::Inline, frames), draw(Renderer::FontBake::Background, frames));
    EXPECT_EQ(later.largest, 0) << later.pixels << " pixels differ";
}

}  // namespace
}  // namespace medley
