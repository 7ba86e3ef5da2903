/*
 * Builds the track templates in a scene that is set up empty and checks the parts a race depends
 * on: the ground root, its end point, the tagged trigger volumes and the landing points of jumps.
 * Volumes finds the triggers by tag, and both tests judge a piece by what that search returns
 * under its own root. Distances are compared along z, the direction in which the track runs.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/physics/BoxCollider.h"
#include "game/content/TrackLayout.h"
#include "game/content/TrackTemplates.h"
#include "game/core/AreaCollider.h"
#include "game/core/GameTags.h"
#include "game/core/JumpArea_Collider.h"

namespace medley {
namespace {

// Every trigger volume under root with this tag.
std::vector<GameObject*> Volumes(GameObject& root, const char* tag) {
    std::vector<GameObject*> out;
    // One entry is added per matching box, not per object, so an object with two boxes would be
    // listed twice and break the checks for exactly one volume.
    for (BoxCollider* box : root.GetComponentsInChildren<BoxCollider>(true))
        if (box->gameObject().CompareTag(tag)) out.push_back(&box->gameObject());
    return out;
}

TEST(TrackContent, EveryAreaTemplateCarriesWhatTheRacersRead) {
    HeadlessRunner runner([](Scene&) {});
    Scene& s = runner.scene();
    for (const auto& area : TrackTemplates::Areas()) {
        SCOPED_TRACE(std::string(ToString(area.playerState)));
        GameObject& root = s.Instantiate(area.build);
        auto* ground = root.GetComponent<GroundArea>();
        // The pointer is dereferenced from the next line on, so a missing GroundArea has to end
        // the test here.
        ASSERT_NE(ground, nullptr);
        EXPECT_EQ(ground->playerState, area.playerState) << "the declared state is the root's own";
        ASSERT_TRUE(ground->endPoint);
        EXPECT_FLOAT_EQ(ground->endPoint->transform().localPosition().z, TrackLayout::kAreaLength);
        ASSERT_TRUE(ground->thirdPart);
        EXPECT_FALSE(ground->thirdPart->activeSelf()) << "third lanes are hidden until a race needs them";

        const auto areas = Volumes(root, GameTags::areaTag);
        ASSERT_EQ(areas.size(), 1u);
        EXPECT_EQ(areas[0]->GetComponent<AreaCollider>()->area.get(), ground);

        const bool jumps = area.playerState == PlayerState::jumpingObstacle ||
                           area.playerState == PlayerState::jumpingInAir || area.playerState == PlayerState::gymnastics;
        const auto zones = Volumes(root, GameTags::jumpAreaTag);
        // This works both ways: a jumping area without a take-off zone fails, and so does any
        // other area that has one.
        EXPECT_EQ(!zones.empty(), jumps);
        for (GameObject* zone : zones) {
            const auto* jump = zone->GetComponent<JumpArea_Collider>();
            EXPECT_EQ(jump->playerState, area.playerState);
            ASSERT_TRUE(jump->endJumpPoint);
            EXPECT_GT(jump->endJumpPoint->transform().position().z, zone->transform().position().z);
        }
        const auto hurdles = Volumes(root, GameTags::jumpObstacleTag);
        EXPECT_EQ(!hurdles.empty(), area.playerState == PlayerState::jumpingObstacle);
        // Each hurdle lies between a take-off zone and its landing point, so a jump clears it.
        for (GameObject* hurdle : hurdles) {
            const float z = hurdle->transform().position().z;
            // One zone has to satisfy both conditions. A hurdle at z 10 needs a zone starting
            // before 10 whose landing point lies beyond 10.5; a landing at exactly 10.5 is too
            // short.
            const bool cleared = std::any_of(zones.begin(), zones.end(), [&](GameObject* zone) {
                return zone->transform().position().z < z &&
                       zone->GetComponent<JumpArea_Collider>()->endJumpPoint->transform().position().z > z + 0.5f;
            });
            EXPECT_TRUE(cleared) << "hurdle at " << z;
        }
    }
}

TEST(TrackContent, TheStartHasNoJudgedVolumeAndTheFinishHasItsPoints) {
    HeadlessRunner runner([](Scene&) {});
    GameObject& start = runner.scene().Instantiate(TrackTemplates::StartLine());
    EXPECT_TRUE(Volumes(start, GameTags::areaTag).empty()) << "a race begins unjudged";
    EXPECT_GT(start.GetComponent<GroundArea>()->endPoint->transform().position().z, TrackLayout::kStartZ + 1.0f);

    GameObject& finish = runner.scene().Instantiate(TrackTemplates::Finish());
    const auto* end = finish.GetComponent<EndArea>();
    ASSERT_NE(end, nullptr);
    EXPECT_GE(end->endPoints.size(), 10u);
    EXPECT_EQ(Volumes(finish, GameTags::endlineTag).size(), 1u);
    // Starts at 1 so that i - 1 stays valid; two points at the same z would fail too.
    for (size_t i = 1; i < end->endPoints.size(); ++i)
        EXPECT_GT(end->endPoints[i]->transform().position().z, end->endPoints[i - 1]->transform().position().z);
}

}  // namespace
}  // namespace medley
