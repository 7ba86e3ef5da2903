#include "game/content/OpponentContent.h"

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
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
constexpr float kCapsuleCentreY = 0.485f;

struct Look {
    float laneX;
    glm::vec4 colour;
    const char* name;
};
constexpr std::array<Look, 2> kLooks{{
    {TrackLayout::kOpponentLaneX, Palette::opponentA, "Opponent1"},
    {TrackLayout::kThirdLaneX, Palette::opponentB, "Opponent2"},
}};

// Seven segments (a top, b top right, c bottom right, d bottom, e bottom left, f top left,
// g middle), bit 0 = a, per digit.
constexpr std::array<std::uint8_t, 10> kDigitSegments{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// A white bib on the back with the racer's number, read from behind (where the camera sits).
void BackNumber(Scene& s, Transform& figure, int number) {
    constexpr float kBackZ = -0.115f;
    constexpr float kWidth = 0.1f, kHeight = 0.16f, kStroke = 0.022f;
    const glm::vec3 centre{0, 0.58f, kBackZ};
    Shapes::Block(s, figure, "NumberBib", Mesh::Quad, centre, {0.2f, 0.23f, 1.0f}, Palette::board);
    struct Segment {
        glm::vec2 at;
        bool across;
    };
    // Looking along the track, +x is to the viewer's right.
    const std::array<Segment, 7> segments{{
        {{0, kHeight / 2}, true},
        {{kWidth / 2, kHeight / 4}, false},
        {{kWidth / 2, -kHeight / 4}, false},
        {{0, -kHeight / 2}, true},
        {{-kWidth / 2, -kHeight / 4}, false},
        {{-kWidth / 2, kHeight / 4}, false},
        {{0, 0}, true},
    }};
    const std::uint8_t lit = kDigitSegments[static_cast<size_t>(number % 10)];
    for (size_t i = 0; i < segments.size(); ++i) {
        if (!(lit & (1u << i))) continue;
        const glm::vec3 size = segments[i].across ? glm::vec3{kWidth + kStroke, kStroke, 0.004f}
                                                  : glm::vec3{kStroke, kHeight / 2, 0.004f};
        Shapes::Block(s, figure, "NumberStroke", Mesh::Box,
                      {segments[i].at.x, centre.y + segments[i].at.y, kBackZ - 0.004f}, size, Palette::outline);
    }
}

}  // namespace

EnemyCharcter& AddOpponent(Scene& s, int index, bool active) {
    if (index < 0 || index >= static_cast<int>(kLooks.size())) {
        Log::Debug("AddOpponent: no lane for opponent " + std::to_string(index) + ", placed on the far lane");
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
    const int number = index + 1;
    racer.playerRef = RacerFigure::Build(s, root.transform(),
                                         {.colour = look.colour,
                                          .materialPrefix = look.name,
                                          .capColour = look.colour,
                                          .onTorso = [number](Scene& sc, Transform& f) { BackNumber(sc, f, number); }});
    racer.swimmingParticles = RacerFigure::SwimSpray(s, root.transform());
    return racer;
}

}  // namespace medley
