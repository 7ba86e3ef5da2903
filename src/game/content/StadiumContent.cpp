#include "game/content/StadiumContent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/gfx/BlobShadow.h"
#include "engine/gfx/CrowdStand.h"
#include "engine/gfx/MeshRenderer.h"
#include "game/content/Palette.h"
#include "game/content/Shapes.h"
#include "game/content/TrackLayout.h"

namespace medley {

namespace {
using namespace TrackLayout;

// A stand in its own frame: its front edge along local z at x 0, rows stepping up along +x.
constexpr int kRows = 4;
constexpr float kRowDepth = 0.8f;
constexpr float kRowRise = 0.5f;
constexpr float kFirstStep = 0.35f;
// About this far apart, in whole blocks of four along a stand (as the front-end draws them).
constexpr float kSeat = 0.85f;
constexpr int kSeatBlock = 4;
constexpr float kStandDepth = kRows * kRowDepth;
// Over the race camera's height, so that past its top there is only sky.
constexpr float kWallHeight = 4.6f;
// From a track edge out to a stand's front: grass, then the boards, then more grass.
constexpr float kBoardsOut = 0.5f;
constexpr float kStandOut = 1.1f;
// The grass reaches under every stand's front row, so no gap opens at a corner.
constexpr float kGrassOut = kStandOut + 0.3f;

constexpr glm::vec4 kSeatA = Palette::Rgb(0x3E5C9A);
constexpr glm::vec4 kSeatB = Palette::Rgb(0x4C6CB0);
constexpr glm::vec4 kWall = Palette::Rgb(0x3559A8);
constexpr glm::vec4 kCanopy = Palette::vault;
constexpr glm::vec4 kMast = Palette::Rgb(0xD8DEE6);
constexpr glm::vec4 kLamp = Palette::Rgb(0xFFF6C8);
constexpr glm::vec4 kBoardText = Palette::Rgb(0xFFFFFF);
// Banner colours in turn along a side; each board carries a white band.
constexpr std::array<glm::vec4, 4> kBoards{Palette::coin, Palette::player, Palette::opponentB, Palette::opponentA};

std::uint32_t SeedOf(float along, float across) {
    // Stands in one template share a seed; the front-end mixes in where each stands in the world.
    return static_cast<std::uint32_t>(std::lround(along * 13.0f + across * 7.0f)) * 2654435761u + 17u;
}

// A stand `length` long in the frame of `holder`: steps, the crowd on them and the back wall.
void Stand(Scene& s, Transform& holder, float length) {
    for (int row = 0; row < kRows; ++row) {
        const float top = kFirstStep + kRowRise * static_cast<float>(row);
        Shapes::Block(s, holder, "step", PrimitiveMesh::Box,
                      {kRowDepth * (static_cast<float>(row) + 0.5f), top / 2, length / 2}, {kRowDepth, top, length},
                      row % 2 ? kSeatB : kSeatA);
    }
    Shapes::Block(s, holder, "standWall", PrimitiveMesh::Box, {kStandDepth + 0.15f, kWallHeight / 2, length / 2},
                  {0.3f, kWallHeight, length}, kWall);
    // A coloured band along the wall's top edge, where it meets the sky.
    Shapes::Block(s, holder, "wallTop", PrimitiveMesh::Box, {kStandDepth + 0.1f, kWallHeight - 0.2f, length / 2},
                  {0.42f, 0.4f, length}, kCanopy);
    const int columns = kSeatBlock * std::max(1, static_cast<int>(std::lround(length / kSeat / kSeatBlock)));
    const float seat = length / static_cast<float>(columns);
    GameObject& crowdObject = s.CreateObject("crowd", &holder);
    // Seated on each step's back half.
    crowdObject.transform().SetLocalPosition({0.62f * kRowDepth, kFirstStep, 0.0f});
    auto& crowd = crowdObject.AddComponent<CrowdStand>();
    crowd.rows = kRows;
    crowd.columns = columns;
    crowd.spacing = {seat, kRowDepth};
    crowd.rise = kRowRise;
    crowd.fill = 0.82f;
    crowd.seed = SeedOf(length, static_cast<float>(columns));
}

// A light mast behind a stand, in the stand's frame, at `along`.
void Mast(Scene& s, Transform& holder, float along) {
    constexpr float kHeight = 9.0f;
    GameObject& pole = Shapes::Block(s, holder, "mast", PrimitiveMesh::Cylinder, {kStandDepth + 0.8f, kHeight / 2, along},
                                     {0.18f, kHeight / 2, 0.18f}, kMast);
    pole.AddComponent<BlobShadow>().radius = 0.5f;
    Shapes::Block(s, holder, "mastHead", PrimitiveMesh::Box, {kStandDepth + 0.6f, kHeight + 0.3f, along},
                  {0.3f, 0.9f, 1.6f}, kMast);
    GameObject& lamp = Shapes::Block(s, holder, "mastLamp", PrimitiveMesh::Box, {kStandDepth + 0.44f, kHeight + 0.3f, along},
                                     {0.04f, 0.7f, 1.4f}, kLamp);
    lamp.GetComponent<MeshRenderer>()->material().unlit = true;
}

// A row of boards along local z from 0 to length, at local x `x`, in turn from `first` colour.
void Boards(Scene& s, Transform& parent, float x, float length, int first) {
    constexpr float kBoard = 2.75f, kHeight = 0.55f;
    const int count = std::max(1, static_cast<int>(std::lround(length / kBoard)));
    const float each = length / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float z = each * (static_cast<float>(i) + 0.5f);
        const glm::vec4& colour = kBoards[static_cast<size_t>(first + i) % kBoards.size()];
        Shapes::Block(s, parent, "board", PrimitiveMesh::Box, {x, kHeight / 2, z}, {0.08f, kHeight, each - 0.06f}, colour);
        // The sponsor's band, on both faces.
        Shapes::Block(s, parent, "boardBand", PrimitiveMesh::Box, {x, kHeight * 0.5f, z}, {0.1f, 0.12f, each * 0.6f},
                      kBoardText);
    }
}

// A stand's frame under parent at `at`, turned about the upright: 0 puts its rows climbing along
// +x and its length along +z.
Transform& StandFrame(Scene& s, Transform& parent, glm::vec3 at, float yawDegrees) {
    GameObject& holder = s.CreateObject("stand", &parent);
    holder.transform().SetLocalPosition(at);
    holder.transform().SetLocalEulerAngles({0.0f, yawDegrees, 0.0f});
    return holder.transform();
}

// Where the stands across the track end, just past the side stands' back walls.
constexpr float kAcrossLeft = kVolumeMinX - kStandOut - kStandDepth - 0.6f;
constexpr float kAcrossRight = kVolumeMaxX + kStandOut + kStandDepth + 0.6f;
}  // namespace

void StadiumContent::AddSides(Scene& s, Transform& stretch, float length) {
    // Beside the lanes only: under them it would be drawn for nothing. Between the main lanes and
    // the stand on the third lane's side it fills the hidden lane's place.
    Shapes::Block(s, stretch, "grass", PrimitiveMesh::Box, {kVolumeMaxX + kGrassOut / 2, -0.06f, length / 2},
                  {kGrassOut, 0.1f, length}, Palette::grass);
    constexpr float kMainLeft = kOpponentLaneX - kLaneWidth / 2;
    Shapes::Block(s, stretch, "grass", PrimitiveMesh::Box, {(kMainLeft + kVolumeMinX - kGrassOut) / 2, -0.06f, length / 2},
                  {kMainLeft - kVolumeMinX + kGrassOut, 0.1f, length}, Palette::grass);
    Boards(s, stretch, kVolumeMaxX + kBoardsOut, length, 0);
    Boards(s, stretch, kVolumeMinX - kBoardsOut, length, 2);
    // The right-hand stand runs along +z; the left one is the same turned round, so it starts at
    // the far end.
    Transform& right = StandFrame(s, stretch, {kVolumeMaxX + kStandOut, 0.0f, 0.0f}, 0.0f);
    Transform& left = StandFrame(s, stretch, {kVolumeMinX - kStandOut, 0.0f, length}, 180.0f);
    for (Transform* side : {&right, &left}) {
        Stand(s, *side, length);
        // One mast an area, off the middle so that they alternate sides along the track.
        Mast(s, *side, side == &right ? length * 0.3f : length * 0.7f);
    }
}

void StadiumContent::AddStandBehind(Scene& s, Transform& parent, float fromZ) {
    constexpr float kWidth = kAcrossRight - kAcrossLeft;
    Shapes::Block(s, parent, "grass", PrimitiveMesh::Box, {(kAcrossLeft + kAcrossRight) / 2, -0.06f, fromZ / 2},
                  {kWidth, 0.1f, std::abs(fromZ) + 0.6f}, Palette::grass);
    // Turned a quarter: the rows climb along -z and the seats run along +x from the left.
    Stand(s, StandFrame(s, parent, {kAcrossLeft, 0.0f, fromZ}, 90.0f), kWidth);
}

void StadiumContent::AddStandAhead(Scene& s, Transform& parent, float fromZ) {
    constexpr float kWidth = kAcrossRight - kAcrossLeft;
    Stand(s, StandFrame(s, parent, {kAcrossRight, 0.0f, fromZ}, -90.0f), kWidth);
}

void StadiumContent::AddFinishGantry(Scene& s, Transform& parent, float lineZ) {
    // High enough that the race camera passes under the beam without it filling the view.
    constexpr float kHeight = 4.7f;
    const float left = kVolumeMinX - 0.35f, right = kVolumeMaxX + 0.35f;
    for (const float x : {left, right}) {
        GameObject& post = Shapes::Block(s, parent, "gantryPost", PrimitiveMesh::Box, {x, kHeight / 2, lineZ},
                                         {0.22f, kHeight, 0.22f}, Palette::podium);
        post.AddComponent<BlobShadow>().radius = 0.35f;
    }
    // Two rows of squares, alternately black and white, over the line.
    constexpr int kSquares = 16;
    const float square = (right - left) / kSquares;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < kSquares; ++i)
            Shapes::Block(s, parent, "gantrySquare", PrimitiveMesh::Box,
                          {left + square * (static_cast<float>(i) + 0.5f), kHeight + square * (static_cast<float>(row) + 0.5f),
                           lineZ},
                          {square, square, 0.16f}, (i + row) % 2 ? Palette::hurdlePost : Palette::laneLine);
}

void StadiumContent::AddPodiumSurround(Scene& s, Transform& podium, float backZ) {
    constexpr float kWidth = 22.0f;
    Shapes::Block(s, podium, "floor", PrimitiveMesh::Box, {0.0f, -0.05f, 4.0f}, {kWidth, 0.1f, 18.0f}, Palette::grass);
    // A running-track band across the floor behind the steps, as on the field's edge.
    Shapes::Block(s, podium, "podiumLane", PrimitiveMesh::Box, {0.0f, 0.003f, backZ + 1.6f}, {kWidth, 0.01f, 2.0f},
                  Palette::track);
    Transform& across = StandFrame(s, podium, {-kWidth / 2, 0.0f, backZ}, 90.0f);
    Stand(s, across, kWidth);
    for (float x : {-7.0f, 7.0f}) Mast(s, StandFrame(s, podium, {x, 0.0f, backZ}, 90.0f), 0.0f);
    // Boards across, in front of the stand.
    GameObject& row = s.CreateObject("podiumBoards", &podium);
    row.transform().SetLocalPosition({-kWidth / 2, 0.0f, backZ + 0.5f});
    row.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    Boards(s, row.transform(), 0.0f, kWidth, 1);
}

}  // namespace medley
