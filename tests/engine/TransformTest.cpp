/*
 * Checks rotation conversions, the transform hierarchy, rotation blending and spring smoothing
 * against values worked out by hand. The hierarchy tests build small parent chains in a headless
 * scene, move something, and read the world pose back from below. One of them recomputes the pose
 * from local values after each move, so a stale kept value shows up as a difference. The blending
 * and smoothing tests need no scene.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/string_cast.hpp>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/MathUtil.h"

namespace medley {
namespace {

// Compares by distance rather than per component, so eps bounds the whole error; a failure prints
// both vectors.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_LT(glm::length(a - b), eps) << glm::to_string(a) << " vs " << glm::to_string(b);
}

TEST(EulerTest, ReadsBackInZeroTo360AndAppliesZThenXThenY) {
    // Angles can be compared one by one here because x stays within 90 degrees of zero. Past that,
    // a different triple describes the same rotation and the read-back could differ while still
    // being right.
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 10, 0}, {0, 270, 0}, {45, 180, 90}, {80, 300, 359}};
    for (const glm::vec3& e : cases) {
        SCOPED_TRACE(glm::to_string(e));
        ExpectNear(QuatToEuler(EulerToQuat(e)), e, 1e-2f);
    }
    ExpectNear(QuatToEuler(EulerToQuat({-10, -90, 0})), {350, 270, 0}, 1e-2f);
    // z first, then x, then y: the nose of (90 about x, then 90 about y) ends up pointing down.
    ExpectNear(EulerToQuat({90, 90, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    // Roll happens before yaw.
    ExpectNear(EulerToQuat({0, 90, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(TransformTest, WorldPoseComposesThroughParentsAndSurvivesReparenting) {
    HeadlessRunner runner([](Scene&) {});
    Scene& s = runner.scene();
    GameObject& parent = s.CreateObject("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale(glm::vec3(2));
    GameObject& child = s.CreateObject("child", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});

    // The parent turns the child's +z into +x and doubles it: 10 + 2 * 1 = 12.
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    ExpectNear(parent.transform().InverseTransformPoint(child.transform().position()), {0, 0, 1});

    child.transform().SetParent(nullptr);
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().lossyScale(), glm::vec3(2));
    child.transform().SetParent(&parent.transform(), false);
    // Without keeping the pose the local values stay.
    ExpectNear(child.transform().localPosition(), {12, 0, 0});

    child.transform().SetPosition({0, 5, 0});
    ExpectNear(child.transform().position(), {0, 5, 0});
    // The child still hangs under the parent at this point, so accepting this would close a loop
    // that a walk up the parents could not leave.
    parent.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr) << "a cycle is refused";
}

// World values are kept between reads; every way of moving something above must reach them.
TEST(TransformTest, KeptWorldValuesFollowEveryMoveAboveAndThePoseStampTellsOfIt) {
    HeadlessRunner runner([](Scene&) {});
    Scene& s = runner.scene();
    GameObject& top = s.CreateObject("top");
    GameObject& middle = s.CreateObject("middle", &top.transform());
    GameObject& leaf = s.CreateObject("leaf", &middle.transform());
    GameObject& other = s.CreateObject("other");
    leaf.transform().SetLocalPosition({0, 0, 1});
    Transform& t = leaf.transform();
    const auto fresh = [&] {
        // What a walk up the parents gives, worked out here by hand.
        glm::mat4 m(1.0f);
        // Each ancestor goes in at the front, so the root comes first and its matrix is multiplied
        // first.
        std::vector<const Transform*> chain;
        for (const Transform* at = &t; at; at = at->parent()) chain.insert(chain.begin(), at);
        for (const Transform* at : chain)
            m = m * glm::translate(glm::mat4(1.0f), at->localPosition()) * glm::mat4_cast(at->localRotation()) *
                glm::scale(glm::mat4(1.0f), at->localScale());
        return glm::vec3(m * glm::vec4(0, 0, 0, 1));
    };
    // The moves run in this order on the same objects, each starting from what the one before
    // left. Moving the new parent, for instance, counts only because the middle object was just
    // put under it.
    const struct {
        const char* what;
        std::function<void()> move;
    } moves[] = {
        {"position above", [&] { top.transform().SetLocalPosition({3, 0, 0}); }},
        {"rotation above", [&] { middle.transform().SetLocalEulerAngles({0, 90, 0}); }},
        {"scale above", [&] { top.transform().SetLocalScale(glm::vec3(2)); }},
        {"world rotation above", [&] { middle.transform().SetRotation(EulerToQuat({0, 180, 0})); }},
        {"world position above", [&] { middle.transform().SetPosition({0, 4, 0}); }},
        {"reparented, pose kept", [&] { middle.transform().SetParent(&other.transform()); }},
        {"a new parent moved", [&] { other.transform().SetLocalPosition({0, 0, -5}); }},
        {"reparented as it is", [&] { middle.transform().SetParent(&top.transform(), false); }},
        {"its own local move", [&] { t.SetLocalPosition({1, 1, 1}); }},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.what);
        ExpectNear(t.position(), fresh());
        // The stamp has to change even for the reparenting that keeps the pose, where the world
        // position read before and after is the same.
        const std::uint64_t before = t.poseStamp();
        m.move();
        EXPECT_NE(t.poseStamp(), before);
        ExpectNear(t.position(), fresh());
        EXPECT_EQ(t.localToWorldMatrix(), t.localToWorldMatrix());
    }
    const std::uint64_t settled = t.poseStamp();
    other.transform().SetLocalPosition({9, 9, 9});  // not above the leaf any more
    t.SetLocalPosition(t.localPosition());          // the same value again
    EXPECT_EQ(t.poseStamp(), settled);
}

TEST(RotationBlendTest, NlerpAndSlerpTakeTheShortWay) {
    // From 350 to 10 degrees is 20 degrees through zero, so the middle is 0 and a quarter of the
    // way is 355. The long way round would pass 180.
    const glm::quat a = EulerToQuat({0, 350, 0});
    const glm::quat b = EulerToQuat({0, 10, 0});
    EXPECT_NEAR(QuatToEuler(Slerp(a, b, 0.5f)).y, 0.0f, 1e-2f);
    EXPECT_NEAR(QuatToEuler(Nlerp(a, -b, 0.5f)).y, 0.0f, 1e-2f) << "the sign of a quaternion is no detour";
    EXPECT_NEAR(QuatToEuler(Slerp(a, b, 0.25f)).y, 355.0f, 1e-2f);
}

TEST(SmoothDampTest, ConvergesWithoutOvershootAndKeepsVelocity) {
    float v = 0.0f, x = 0.0f;
    float prev = x;
    for (int i = 0; i < 120; ++i) {
        // The velocity is passed by reference and carries the spring's state, so the same variable
        // must go into every call of one motion.
        x = SmoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60.0f);
        ASSERT_GE(x, prev) << "moves one way only";
        ASSERT_LE(x, 10.0f);
        prev = x;
    }
    EXPECT_NEAR(x, 10.0f, 0.01f);
    // After smoothTime the spring has covered most of the way, as a critically damped one does.
    float v2 = 0.0f, y = 0.0f;
    // 18 frames of 1/60 are 0.3 seconds, exactly the smooth time. The expected value is 1 - 3 *
    // exp(-2), about 0.594.
    for (int i = 0; i < 18; ++i) y = SmoothDamp(y, 1.0f, v2, 0.3f, 1.0f / 60.0f);
    EXPECT_NEAR(y, 1.0f - 3.0f * std::exp(-2.0f), 0.02f);
    // v2 still holds speed from the loop above, yet a zero time step must return the current
    // value.
    EXPECT_EQ(SmoothDamp(3.0f, 5.0f, v2, 0.3f, 0.0f), 3.0f) << "no time, no move";
}

}  // namespace
}  // namespace medley
