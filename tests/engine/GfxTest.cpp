/*
 * Checks how the camera maps between world, viewport and screen, which camera counts as the main
 * one, and that renderers keep materials of their own. The tests pass an empty scene callback, add
 * their objects by hand and compare a conversion with its inverse, with the drawing matrices or
 * with worked-out positions. Screen size is global and an existing camera follows a change to it,
 * so the fixture resets it after each test. Where a bad value should be logged, a LogCapture is
 * alive before the faulty call.
 */
#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshRenderer.h"

namespace medley {
namespace {

// Compares by distance, not by component. A NaN in either vector fails too, since no comparison
// with NaN is true.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps) {
    EXPECT_LT(glm::length(a - b), eps) << glm::to_string(a) << " vs " << glm::to_string(b);
}

class GfxTest : public ::testing::Test {
protected:
    void TearDown() override { Screen::Reset(); }
};

// The lens is set for the reference portrait screen. A wider screen keeps its height of view and
// sees more at the sides; a taller one keeps its width of view and sees more above and below, so a
// point at the reference's edge is never cut off.
TEST_F(GfxTest, TheViewWidensOnWideScreensAndHeightensOnTallOnes) {
    HeadlessRunner runner([](Scene&) {});
    GameObject& eye = runner.scene().CreateObject("eye");
    const Camera& camera = eye.AddComponent<Camera>();
    // The reference screen's top-right corner, 10 units ahead.
    const glm::vec3 corner = camera.ViewportToWorldPoint({1, 1, 10});
    struct Case {
        glm::vec2 size;
        glm::vec2 cornerAt;  // where that point lands, in viewport units
    };
    // The corner was taken while the screen still had the reference shape, 720/1280 = 0.5625. At
    // 3:4 the view is 0.75/0.5625 = 1.33 times as wide, so the corner's offset from the centre
    // shrinks from 0.5 to 0.375 and it lands at x = 0.875. On 900x2100 the height grows instead,
    // and it lands at y = 0.881.
    const Case cases[] = {
        {{720, 1280}, {1, 1}},
        {{1080, 1920}, {1, 1}},
        {{768, 1024}, {0.5f + 0.5f * (720.0f / 1280.0f) / 0.75f, 1}},        // 3:4: the same height
        {{1170, 2532}, {1, 0.5f + 0.5f * (1170.0f / 2532.0f) / 0.5625f}},    // 9:19.5: the same width
        {{900, 2100}, {1, 0.5f + 0.5f * (900.0f / 2100.0f) / 0.5625f}},      // 9:21
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(glm::to_string(c.size));
        Screen::SetSize(c.size);
        const glm::vec3 at = camera.WorldToViewportPoint(corner);
        EXPECT_NEAR(at.x, c.cornerAt.x, 1e-4f);
        EXPECT_NEAR(at.y, c.cornerAt.y, 1e-4f);
    }
}

TEST_F(GfxTest, ScreenPointsRoundTripAndStraightAheadIsTheCentreOnEveryScreen) {
    struct Pose {
        glm::vec3 rigPosition, rigEuler, cameraEuler;
    } poses[] = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {{3, 5, -10}, {0, 0, 0}, {20, 30, 0}},
        {{-2, 8, 40}, {0, 90, 0}, {35, -15, 5}},  // the camera inside a turned rig
    };
    for (const glm::vec2 size : {glm::vec2(720, 1280), glm::vec2(1920, 1080)}) {
        for (const Pose& pose : poses) {
            SCOPED_TRACE(glm::to_string(size) + " " + glm::to_string(pose.cameraEuler));
            HeadlessRunner runner([](Scene&) {});
            Screen::SetSize(size);
            GameObject& rig = runner.scene().CreateObject("rig");
            rig.transform().SetPosition(pose.rigPosition);
            rig.transform().SetEulerAngles(pose.rigEuler);
            // The eye stays at the rig's origin and gets just a local turn, so its world pose
            // depends on the parent. A conversion that ignored parents would fail on the turned
            // rig.
            GameObject& eye = runner.scene().CreateObject("eye", &rig.transform());
            eye.transform().SetLocalEulerAngles(pose.cameraEuler);
            const Camera& camera = eye.AddComponent<Camera>();
            const Transform& t = eye.transform();

            // Screen points hold pixels in x and y and the distance along the camera's forward
            // axis in z, hence the 7.
            ExpectNear(camera.WorldToScreenPoint(t.position() + 7.0f * t.forward()), {size / 2.0f, 7.0f}, 1e-2f);
            // Camera right is screen right and camera up is screen up.
            const glm::vec3 aside = camera.WorldToScreenPoint(t.position() + 7.0f * t.forward() + t.right() + t.up());
            EXPECT_GT(aside.x, size.x / 2.0f);
            EXPECT_GT(aside.y, size.y / 2.0f);

            for (const glm::vec3 local : {glm::vec3(1, 2, 5), glm::vec3(-3, -1, 20), glm::vec3(0.5f, 0, 0.4f)}) {
                const glm::vec3 world = t.position() + t.rotation() * local;
                const glm::vec3 screen = camera.WorldToScreenPoint(world);
                EXPECT_NEAR(screen.z, local.z, 1e-3f);
                // The tolerance grows with depth because the same error in pixels spans more of
                // the world farther away.
                ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-3f * local.z);
                // The matrices a renderer draws with put it on the same pixel.
                const glm::vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * glm::vec4(world, 1.0f);
                // Dividing by w gives -1 to 1 across the screen; the rest maps that to pixels, so
                // 0 becomes 360 on a screen 720 wide.
                const glm::vec2 pixel = (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * size;
                EXPECT_LT(glm::length(pixel - glm::vec2(screen)), 1e-2f);
            }
        }
    }
}

TEST_F(GfxTest, ProjectionSpansNearToFarAndBadLensValuesAreReplacedOnce) {
    HeadlessRunner runner([](Scene&) {});
    Camera& camera = runner.scene().CreateObject("eye").AddComponent<Camera>();
    // The camera stands unturned at the origin, so (0, 0, z) lies z units ahead. Depth runs from
    // -1 at the near plane to 1 at the far one, as in OpenGL.
    const auto depth = [&](float z) {
        const glm::vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * glm::vec4(0, 0, z, 1);
        return clip.z / clip.w;
    };
    EXPECT_NEAR(depth(camera.nearClip), -1.0f, 1e-4f);
    EXPECT_NEAR(depth(camera.farClip), 1.0f, 1e-3f);

    LogCapture log;
    camera.fieldOfView = 0.0f;
    camera.nearClip = -1.0f;
    // Two bad values and three calls give a single log entry, so a camera asked for its matrix in
    // each frame does not flood the log.
    for (int i = 0; i < 3; ++i) {
        const glm::mat4 p = camera.ProjectionMatrix();
        // The first element depends on the field of view, the second on the clip distances, so
        // both replaced values are covered.
        EXPECT_TRUE(std::isfinite(p[0][0]) && std::isfinite(p[2][2]));
    }
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains("Camera on eye: field of view 0"));
}

TEST_F(GfxTest, MainCameraIsTheFirstLiveTaggedOneElseTheFirstLiveOne) {
    HeadlessRunner runner([](Scene&) {});
    Scene& s = runner.scene();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& plain = s.CreateObject("plain").AddComponent<Camera>();
    GameObject& tagged = s.CreateObject("tagged");
    tagged.tag = Camera::kMainCameraTag;
    // Added after plain, so its being chosen shows that the tag outweighs creation order.
    Camera& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &main);

    main.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &plain);
    main.SetEnabled(true);
    tagged.SetActive(false);
    EXPECT_EQ(Camera::main(), &plain);
    // The tagged object is still inactive, so plain was the last candidate. Destroy only marks it,
    // yet it drops out before the frame that removes it.
    s.Destroy(plain.gameObject());
    EXPECT_EQ(Camera::main(), nullptr) << "a camera being destroyed is not live";
    runner.Step();
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(GfxTest, EachRendererOwnsItsMaterialsSoASwapChangesOneObject) {
    const Material skin{.name = "skin", .color = {1, 0.8f, 0.6f, 1}};
    const Material run{.name = "run", .color = {0, 0, 1, 1}};
    const Material jump{.name = "jump", .color = {1, 0, 0, 1}};
    // The return type must be spelled out, as a lambda left to deduce it would return the object
    // by value. skin and run are held by reference and must outlive the template.
    const Template racer = [&](Scene& s, Transform* parent) -> GameObject& {
        GameObject& g = s.CreateObject("racer", parent);
        g.AddComponent<MeshRenderer>(PrimitiveMesh::Capsule).SetMaterials({skin, run});
        return g;
    };
    HeadlessRunner runner([](Scene&) {});
    MeshRenderer& a = *runner.scene().Instantiate(racer).GetComponent<MeshRenderer>();
    MeshRenderer& b = *runner.scene().Instantiate(racer).GetComponent<MeshRenderer>();

    std::vector<Material> taken = a.materials();
    taken[1] = jump;
    EXPECT_EQ(a.materials()[1], run) << "a taken list is a copy until it is given back";
    a.SetMaterials(taken);
    a.SetMaterials(taken);
    EXPECT_EQ(a.materials(), (std::vector<Material>{skin, jump}));
    EXPECT_EQ(b.materials(), (std::vector<Material>{skin, run}));

    b.material().textureOffset = {0.5f, 0};
    EXPECT_EQ(a.material().textureOffset, glm::vec2(0));

    LogCapture log;
    b.SetMaterial(2, jump);
    EXPECT_TRUE(log.Contains("slot 2 is outside the 2 materials of racer"));
    EXPECT_EQ(b.materials().size(), 2u);
    b.SetMaterials({});
    // as_const picks the const overload, which has a default Material to return when there is no
    // slot to read.
    EXPECT_EQ(std::as_const(b).material(), Material{}) << "an empty list reads as the default look";
}

}  // namespace
}  // namespace medley
