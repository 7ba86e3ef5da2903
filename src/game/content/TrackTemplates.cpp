#include "game/content/TrackTemplates.h"

#include <string>
#include <tuple>

#include "engine/gfx/BlobShadow.h"
#include "game/content/AmbientContent.h"
#include "game/content/Palette.h"
#include "game/content/Shapes.h"
#include "game/content/StadiumContent.h"
#include "game/content/TrackLayout.h"
#include "game/content/WaterRipples.h"
#include "game/content/WaterSplash.h"
#include "game/core/AirJump_Area.h"
#include "game/core/AreaCollider.h"
#include "game/core/DirtArea.h"
#include "game/core/GameTags.h"
#include "game/core/Gymnastics.h"
#include "game/core/JumpArea_Collider.h"
#include "game/core/NormalRunnnig.h"
#include "game/core/ObstacleJump_Area.h"
#include "game/core/SkateBoardArea.h"
#include "game/core/SwimmingArea.h"

namespace medley {

namespace {
using namespace TrackLayout;
constexpr float kMainWidth = 2 * kLaneWidth;
constexpr float kMainCenterX = (kPlayerLaneX + kOpponentLaneX) / 2;
constexpr glm::vec4 kRipple{0.72f, 0.88f, 0.97f, 1.0f};
// The vault box's upper tier and the mat's seam: a darker orange than the box.
constexpr glm::vec4 kFoam{1.0f, 1.0f, 1.0f, 0.95f};
// Painted banks, so the skate lane is not all grey concrete.
constexpr glm::vec4 kSkateBank = Palette::Rgb(0x6F9CC8);
constexpr glm::vec4 kVaultTier = Palette::Rgb(0xB87A00);
// Take-offs soon after an area's start: a racer slow to switch reaches the zone in the wrong state
// and runs through, where a long, flat vault or a leap over the pit would have gained time.
constexpr float kVaultTakeOffZ = 1.1f;
constexpr float kVaultLandingZ = 5.3f;
constexpr float kLongJumpTakeOffZ = 1.1f;
constexpr float kLongJumpLandingZ = 4.7f;
// How far the stadium runs on behind the start line's area.
constexpr float kBehindStart = 4.0f;

// The parts every area shares: ground for the two main lanes, the hidden third lane, stands on
// both sides (the stadium's stretch beside it), the far-end marker and (for judged areas) the "area" volume.
template <class Area>
GameObject& AreaBase(Scene& s, Transform* parent, const std::string& name, float length, const glm::vec4& ground,
                     bool judged) {
    GameObject& root = s.CreateObject(name, parent);
    auto& area = root.AddComponent<Area>();
    Transform& t = root.transform();
    Shapes::Block(s, t, "ground", PrimitiveMesh::Box, {kMainCenterX, -0.05f, length / 2}, {kMainWidth, 0.1f, length},
                  ground);
    GameObject& third = s.CreateObject("thirdPart", &t, false);
    Shapes::Block(s, third.transform(), "ground", PrimitiveMesh::Box, {kThirdLaneX, -0.05f, length / 2},
                  {kLaneWidth, 0.1f, length}, ground);
    area.thirdPart = third;
    StadiumContent::AddSides(s, t, length);
    area.endPoint = Shapes::Marker(s, t, "endPoint", {0, 0, length});
    if (judged) {
        GameObject& volume = Shapes::Volume(s, t, "area", GameTags::areaTag, {kVolumeMinX, 0, 0.1f},
                                            {kVolumeMaxX, kVolumeHeight, length});
        volume.AddComponent<AreaCollider>().area = &area;
    }
    return root;
}

// Lane lines between and beside the lanes.
void LaneLines(Scene& s, GameObject& root, float length) {
    Transform& t = root.transform();
    for (float x : {kPlayerLaneX + kLaneWidth / 2, 0.0f, kOpponentLaneX - kLaneWidth / 2})
        Shapes::Block(s, t, "laneLine", PrimitiveMesh::Box, {x, 0.005f, length / 2}, {0.05f, 0.01f, length},
                      Palette::laneLine);
}

// A zone that launches a jump, with its landing point; spans every lane.
void JumpZone(Scene& s, GameObject& root, float z, float landZ, JumpType type, PlayerState state) {
    // The zone is 0.3 deep. Its landing marker hangs under the area's root, not under the zone, so
    // landZ counts from the area's start just as z does.
    GameObject& zone =
        Shapes::Volume(s, root.transform(), "jumpArea", GameTags::jumpAreaTag, {kVolumeMinX, 0, z}, {kVolumeMaxX, 2, z + 0.3f});
    auto& jump = zone.AddComponent<JumpArea_Collider>();
    jump.jumpType = type;
    jump.playerState = state;
    jump.endJumpPoint = Shapes::Marker(s, root.transform(), "endJumpPoint", {0, 0, landZ});
}

GameObject& RunningArea(Scene& s, Transform* parent) {
    GameObject& root = AreaBase<NormalRunnnig>(s, parent, "Running", kAreaLength, Palette::track, true);
    LaneLines(s, root, kAreaLength);
    return root;
}

// A hurdle's bar across a lane, white with dark bands so it reads as a hurdle from afar.
void HurdleBar(Scene& s, Transform& parent, float x, float z) {
    constexpr int kBands = 5;
    constexpr float kWidth = 1.1f;
    for (int i = 0; i < kBands; ++i)
        Shapes::Block(s, parent, "hurdleBar", PrimitiveMesh::Box,
                      {x - kWidth / 2 + kWidth * (static_cast<float>(i) + 0.5f) / kBands, 0.85f, z},
                      {kWidth / kBands, 0.12f, 0.06f}, i % 2 ? Palette::hurdlePost : Palette::hurdleBar);
}

GameObject& HurdleArea(Scene& s, Transform* parent) {
    GameObject& root = AreaBase<ObstacleJump_Area>(s, parent, "Hurdles", kAreaLength, Palette::track, true);
    LaneLines(s, root, kAreaLength);
    Transform& third = root.GetComponent<GroundArea>()->thirdPart->transform();
    for (const auto& [zoneZ, hurdleZ, landZ] : {std::tuple{2.8f, 4.2f, 5.5f}, std::tuple{7.4f, 8.8f, 10.1f}}) {
        JumpZone(s, root, zoneZ, landZ, JumpType::obstacle, PlayerState::jumpingObstacle);
        // One barrier across every lane: running into it trips the player.
        Shapes::Volume(s, root.transform(), "hurdle", GameTags::jumpObstacleTag, {kVolumeMinX, 0, hurdleZ - 0.05f},
                       {kVolumeMaxX, 0.9f, hurdleZ + 0.05f});
        for (float x : {kPlayerLaneX, kOpponentLaneX}) HurdleBar(s, root.transform(), x, hurdleZ);
        HurdleBar(s, third, kThirdLaneX, hurdleZ);
        for (float x : {kVolumeMaxX - 0.05f, 0.0f, kOpponentLaneX - kLaneWidth / 2})
            Shapes::Block(s, root.transform(), "hurdlePost", PrimitiveMesh::Box, {x, 0.45f, hurdleZ}, {0.06f, 0.9f, 0.06f},
                          Palette::hurdlePost);
    }
    return root;
}

// Lighter lines across the lanes drifting towards the camera; the pool starts and ends half a
// metre inside the area.
void Ripples(Scene& s, Transform& parent, float centreX, float width) {
    GameObject& holder = s.CreateObject("ripples", &parent);
    holder.transform().SetLocalPosition({0, 0, 0.5f});
    auto& ripples = holder.AddComponent<WaterRipples>();
    ripples.length = kAreaLength - 1.0f;
    constexpr int kLines = 6;
    // Spaced by a sixth of the length, the lines lie at 0, 1.67 and so on to 8.33. The step left
    // over to 10 is the same, so the pattern meets its own start evenly. Odd and even lines are
    // shifted 0.15 to opposite sides.
    for (int i = 0; i < kLines; ++i)
        Shapes::Block(s, holder.transform(), "ripple", PrimitiveMesh::Box,
                      {centreX + (i % 2 ? 0.15f : -0.15f), 0.004f, ripples.length * static_cast<float>(i) / kLines},
                      {width * 0.8f, 0.008f, 0.12f}, kRipple);
}

// Across the pool's near edge: a splash at the lane of whoever goes in.
void Splash(Scene& s, GameObject& root, Transform& third) {
    GameObject& volume = Shapes::Volume(s, root.transform(), "splash", "Untagged", {kVolumeMinX, 0, 0.45f},
                                        {kVolumeMaxX, kVolumeHeight, 0.75f});
    auto& splash = volume.AddComponent<WaterSplash>();
    constexpr int kDrops = 10;
    for (const float x : {kPlayerLaneX, kOpponentLaneX, kThirdLaneX}) {
        GameObject& rig = s.CreateObject("splashRig", x == kThirdLaneX ? &third : &root.transform(), false);
        rig.transform().SetLocalPosition({x, 0.02f, 0.9f});
        Shapes::Block(s, rig.transform(), "splashRing", PrimitiveMesh::Cylinder, {0, 0, 0}, {0.3f, 0.01f, 0.3f}, kFoam);
        for (int i = 0; i < kDrops; ++i)
            Shapes::Block(s, rig.transform(), "splashDrop", PrimitiveMesh::Sphere, {0, 0, 0}, glm::vec3(0.16f), kFoam);
        splash.rigs.emplace_back(rig);
    }
}

GameObject& WaterArea(Scene& s, Transform* parent) {
    GameObject& root = AreaBase<SwimmingArea>(s, parent, "Water", kAreaLength, Palette::water, true);
    Shapes::Block(s, root.transform(), "water", PrimitiveMesh::Box, {kMainCenterX, -0.2f, kAreaLength / 2},
                  {kMainWidth, 0.4f, kAreaLength - 1.0f}, Palette::water);
    Ripples(s, root.transform(), kMainCenterX, kMainWidth);
    Transform& third = root.GetComponent<GroundArea>()->thirdPart->transform();
    Ripples(s, third, kThirdLaneX, kLaneWidth);
    Splash(s, root, third);
    // On the lines between the lanes, clear of the swimmers.
    AmbientContent::AddBuoys(s, root.transform(), 0.0f, 3, 0.5f, kAreaLength - 1.0f);
    AmbientContent::AddBuoys(s, third, kOpponentLaneX - kLaneWidth / 2, 2, 0.5f, kAreaLength - 1.0f);
    return root;
}

GameObject& VaultArea(Scene& s, Transform* parent) {
    GameObject& root = AreaBase<Gymnastics>(s, parent, "Vault", kAreaLength, Palette::track, true);
    LaneLines(s, root, kAreaLength);
    JumpZone(s, root, kVaultTakeOffZ, kVaultLandingZ, JumpType::gymnastics, PlayerState::gymnastics);
    Transform& third = root.GetComponent<GroundArea>()->thirdPart->transform();
    const float boxZ = (kVaultTakeOffZ + kVaultLandingZ) / 2;
    for (float x : {kPlayerLaneX, kOpponentLaneX, kThirdLaneX}) {
        Transform& lane = x == kThirdLaneX ? third : root.transform();
        // A box of stacked tiers under a padded top, the springboard before it, the thick mat after.
        Shapes::Block(s, lane, "vaultBox", PrimitiveMesh::Box, {x, 0.22f, boxZ}, {0.9f, 0.44f, 0.8f}, Palette::vault)
            .AddComponent<BlobShadow>()
            .radius = 0.8f;
        Shapes::Block(s, lane, "vaultBoxTier", PrimitiveMesh::Box, {x, 0.55f, boxZ}, {0.8f, 0.22f, 0.72f}, kVaultTier);
        Shapes::Block(s, lane, "vaultBoxTop", PrimitiveMesh::Box, {x, 0.7f, boxZ}, {0.82f, 0.08f, 0.74f}, Palette::board);
        GameObject& spring = Shapes::Block(s, lane, "springboard", PrimitiveMesh::Box, {x, 0.08f, boxZ - 1.0f},
                                           {0.7f, 0.06f, 0.6f}, Palette::board);
        spring.transform().SetLocalEulerAngles({-10.0f, 0.0f, 0.0f});
        Shapes::Block(s, lane, "mat", PrimitiveMesh::Box, {x, 0.12f, kVaultLandingZ + 0.2f}, {1.1f, 0.24f, 1.4f},
                      Palette::vault);
        Shapes::Block(s, lane, "matEdge", PrimitiveMesh::Box, {x, 0.12f, kVaultLandingZ + 0.2f}, {1.14f, 0.06f, 1.44f},
                      kVaultTier);
    }
    return root;
}

GameObject& SkateArea(Scene& s, Transform* parent) {
    GameObject& root = AreaBase<SkateBoardArea>(s, parent, "Skate", kAreaLength, Palette::skate, true);
    Transform& t = root.transform();
    for (float x : {kVolumeMaxX - 0.05f, kOpponentLaneX - kLaneWidth / 2})
        Shapes::Block(s, t, "edge", PrimitiveMesh::Box, {x, 0.02f, kAreaLength / 2}, {0.1f, 0.04f, kAreaLength},
                      Palette::skateEdge);
    // Banked ramps along both outer edges with yellow coping, and kickers on the line between the
    // lanes, clear of the riders.
    for (const float side : {1.0f, -1.0f}) {
        // Beyond the third lane on its side, so that lane stays clear when it is raced.
        const float edge = side > 0.0f ? kVolumeMaxX : kVolumeMinX;
        GameObject& bank = Shapes::Block(s, t, "bank", PrimitiveMesh::Box, {edge + side * 0.25f, 0.12f, kAreaLength / 2},
                                         {0.7f, 0.5f, kAreaLength}, kSkateBank);
        bank.transform().SetLocalEulerAngles({0.0f, 0.0f, side * 35.0f});
        Shapes::Block(s, t, "coping", PrimitiveMesh::Box, {edge + side * 0.5f, 0.42f, kAreaLength / 2},
                      {0.08f, 0.08f, kAreaLength}, Palette::skateEdge);
    }
    for (float z : {3.5f, 7.5f}) {
        GameObject& ramp = Shapes::Block(s, t, "ramp", PrimitiveMesh::Box, {0.0f, 0.0f, z}, {0.3f, 0.3f, 1.0f},
                                         Palette::skateEdge);
        ramp.transform().SetLocalEulerAngles({-18.0f, 0, 0});
    }
    return root;
}

GameObject& LongJumpArea(Scene& s, Transform* parent) {
    GameObject& root = AreaBase<AirJump_Area>(s, parent, "LongJump", kAreaLength, Palette::track, true);
    Transform& t = root.transform();
    LaneLines(s, root, kLongJumpTakeOffZ + 0.5f);
    Transform& third = root.GetComponent<GroundArea>()->thirdPart->transform();
    // The pit starts just past the board and runs on beyond the landing.
    const float pitStart = kLongJumpTakeOffZ + 0.8f;
    // Comes to 4.0, so the pit runs from 1.9 to 5.9 and leaves 1.2 of sand beyond the landing at
    // 4.7.
    const float pitLength = kLongJumpLandingZ - kLongJumpTakeOffZ + 0.4f;
    for (const auto& [lanes, centre, width] :
         {std::tuple<Transform*, float, float>{&t, kMainCenterX, kMainWidth}, {&third, kThirdLaneX, kLaneWidth}}) {
        // The board covers 1.1 to 1.4, exactly the depth of the jump zone made below, so the
        // visible mark and the trigger agree.
        Shapes::Block(s, *lanes, "board", PrimitiveMesh::Box, {centre, 0.01f, kLongJumpTakeOffZ + 0.15f},
                      {width, 0.02f, 0.3f}, Palette::board);
        Shapes::Block(s, *lanes, "pit", PrimitiveMesh::Box, {centre, 0.0f, pitStart + pitLength / 2},
                      {width, 0.04f, pitLength}, Palette::sand);
    }
    JumpZone(s, root, kLongJumpTakeOffZ, kLongJumpLandingZ, JumpType::air, PlayerState::jumpingInAir);
    Shapes::Volume(s, t, "dirt", "Untagged", {kVolumeMinX, 0, kLongJumpLandingZ - 0.4f},
                   {kVolumeMaxX, 1, kLongJumpLandingZ + 0.4f})
        .AddComponent<DirtArea>();
    return root;
}
}  // namespace

Template TrackTemplates::StartLine() {
    return [](Scene& s, Transform* parent) -> GameObject& {
        GameObject& root = AreaBase<NormalRunnnig>(s, parent, "Start", kStartLength, Palette::track, false);
        LaneLines(s, root, kStartLength);
        Shapes::Block(s, root.transform(), "startLine", PrimitiveMesh::Box, {kMainCenterX, 0.006f, kStartZ + 0.4f},
                      {kMainWidth, 0.012f, 0.08f}, Palette::laneLine);
        // Behind the start the stadium closes: the menu's camera looks that way.
        GameObject& behind = s.CreateObject("behindStart", &root.transform());
        behind.transform().SetLocalPosition({0.0f, 0.0f, -kBehindStart});
        StadiumContent::AddSides(s, behind.transform(), kBehindStart);
        StadiumContent::AddStandBehind(s, root.transform(), -kBehindStart);
        return root;
    };
}

Template TrackTemplates::Finish() {
    return [](Scene& s, Transform* parent) -> GameObject& {
        GameObject& root = s.CreateObject("Finish", parent);
        auto& end = root.AddComponent<EndArea>();
        end.playerState = PlayerState::endLine;
        Transform& t = root.transform();
        Shapes::Block(s, t, "ground", PrimitiveMesh::Box, {kMainCenterX - kLaneWidth / 2, -0.05f, kFinishLength / 2},
                      {3 * kLaneWidth, 0.1f, kFinishLength}, Palette::track);
        Shapes::Block(s, t, "finishLine", PrimitiveMesh::Box, {kMainCenterX - kLaneWidth / 2, 0.006f, 1.0f},
                      {3 * kLaneWidth, 0.012f, 0.15f}, Palette::laneLine);
        end.endTrackMarker = Shapes::Marker(s, t, "endTrackMarker", {0, 0, 1.0f});
        StadiumContent::AddSides(s, t, kFinishLength);
        StadiumContent::AddFinishGantry(s, t, 1.0f);
        StadiumContent::AddStandAhead(s, t, kFinishLength);
        // Flags either side of the line; none at the start, where they would stand in the menu's view.
        for (float x : {kVolumeMaxX + 0.5f, kVolumeMinX - 0.5f}) AmbientContent::AddFlag(s, t, {x, 0.0f, 1.0f});
        Shapes::Volume(s, t, "endLine", GameTags::endlineTag, {kVolumeMinX, 0, 0.95f}, {kVolumeMaxX, kVolumeHeight, 1.05f});
        for (int i = 0; i < kBonusPoints; ++i) {
            const float z = 2.2f + 0.9f * static_cast<float>(i);
            end.endPoints.emplace_back(Shapes::Marker(s, t, "endPoint" + std::to_string(i + 1), {0, 0, z}));
            Shapes::Block(s, t, "bonusTile", PrimitiveMesh::Box, {0, 0.006f, z}, {0.8f, 0.012f, 0.7f}, Palette::coin);
        }
        end.endPoint = Shapes::Marker(s, t, "endPoint", {0, 0, kFinishLength});
        return root;
    };
}

std::vector<LevelManager::AreaTemplate> TrackTemplates::Areas() {
    // Pairs each builder with a player state. The hurdle, vault and long-jump entries repeat the
    // state their builders give to JumpZone, so the two places must be changed together.
    return {
        {RunningArea, PlayerState::runningNormal}, {HurdleArea, PlayerState::jumpingObstacle},
        {WaterArea, PlayerState::swimming},        {VaultArea, PlayerState::gymnastics},
        {SkateArea, PlayerState::skateBoard},      {LongJumpArea, PlayerState::jumpingInAir},
    };
}

}  // namespace medley
