/*
 * Builds one computer racer per call from a small table of lane, colour and name. The index picks
 * the row, and the root object made from it receives the physics parts first, then the racer
 * component, whose figure and spray references are filled from RacerFigure. The figure builder
 * calls back into this code to put the number on the torso.
 */
#include "game/content/OpponentContent.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/BlobShadow.h"
#include "engine/physics/Body.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/characters/EnemyCharcter.h"
#include "game/content/Palette.h"
#include "game/content/RacerFigure.h"
#include "game/content/Shapes.h"
#include "game/content/TrackLayout.h"
#include "game/core/GameTags.h"

namespace medley {

namespace {
using Mesh = PrimitiveMesh;

constexpr float kCapsuleRadius = 0.25f;
constexpr float kCapsuleHeight = 1.0f;
// Sits 0.015 below half of kCapsuleHeight (0.5), measured from the racer's root.
constexpr float kCapsuleCentreY = 0.485f;

struct Look {
    float laneX;
    glm::vec4 colour;
    // Serves both as the scene object's name and as the figure's material prefix.
    const char* name;
};
constexpr std::array<Look, 2> kLooks{{
    {TrackLayout::kOpponentLaneX, Palette::opponentA, "Opponent1"},
    {TrackLayout::kThirdLaneX, Palette::opponentB, "Opponent2"},
}};

// A white bib on the back with the racer's number, read from behind (where the camera sits). Built
// on the torso, whose origin is at the hips.
void BackNumber(Scene& s, Transform& torso, int number) {
    constexpr float kBackZ = -0.115f;
    // Subtracting the hip height turns 0.58 into the torso's own space, so the bib follows the
    // torso.
    const glm::vec3 centre{0, 0.58f - RacerFigure::kHipHeight, kBackZ};
    Shapes::Block(s, torso, "NumberBib", Mesh::Quad, centre, {0.2f, 0.23f, 1.0f}, Palette::board);
    Shapes::Digit(s, torso, number, centre, {0.1f, 0.16f}, -1.0f, Palette::outline);
}

}  // namespace

EnemyCharcter& AddOpponent(Scene& s, int index, bool active) {
    if (index < 0 || index >= static_cast<int>(kLooks.size())) {
        Log::Debug("AddOpponent: no lane for opponent " + std::to_string(index) + ", placed on the far lane");
        // Any bad index, negative or too large, becomes 1: a call with 5 yields a second
        // "Opponent2" on the same lane, numbered 2.
        index = static_cast<int>(kLooks.size()) - 1;
    }
    const Look& look = kLooks[static_cast<size_t>(index)];
    GameObject& root = s.CreateObject(look.name, nullptr, active);
    root.tag = GameTags::enemyTag;
    root.transform().SetPosition({look.laneX, 0, TrackLayout::kStartZ});

    auto& body = root.AddComponent<Body>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& capsule = root.AddComponent<CapsuleCollider>();
    capsule.SetRadius(kCapsuleRadius);
    capsule.SetHeight(kCapsuleHeight);
    capsule.SetCenter({0, kCapsuleCentreY, 0});

    auto& racer = root.AddComponent<EnemyCharcter>();
    // Taken after the clamp, so it matches the lane and colour; the callback below captures it by
    // value.
    const int number = index + 1;
    racer.playerRef = RacerFigure::Build(s, root.transform(),
                                         {.colour = look.colour,
                                          .materialPrefix = look.name,
                                          .capColour = look.colour,
                                          .onTorso = [number](Scene& sc, Transform& f) { BackNumber(sc, f, number); }});
    racer.swimmingParticles = RacerFigure::SwimSpray(s, root.transform());
    root.AddComponent<BlobShadow>().radius = TrackLayout::kRacerShadowRadius;
    return racer;
}

}  // namespace medley
