#include "game/content/OpponentContent.h"

#include <array>
#include <cstdint>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/Body.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/characters/EnemyCharcter.h"
#include "game/characters/PlayerRefrences.h"
#include "game/content/Palette.h"
#include "game/content/Shapes.h"
#include "game/content/TrackLayout.h"
#include "game/core/GameTags.h"

namespace medley {

namespace {
using Mesh = PrimitiveMesh;

constexpr float kCapsuleRadius = 0.25f;
constexpr float kCapsuleHeight = 1.0f;
constexpr float kCapsuleCentreY = 0.485f;
constexpr float kLeftX = -0.08f;
constexpr float kRightX = 0.08f;

struct Look {
    float laneX;
    glm::vec4 colour;
    const char* name;
};
constexpr std::array<Look, 2> kLooks{{
    {TrackLayout::kOpponentLaneX, Palette::opponentA, "Opponent1"},
    {TrackLayout::kThirdLaneX, Palette::opponentB, "Opponent2"},
}};

GameObject& Gear(Scene& s, Transform& figure, const char* name, bool worn) {
    return s.CreateObject(name, &figure, worn);
}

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

// A waiting racer wears only its running gear.
void Figure(Scene& s, PlayerRefrences& outfit, const Look& look, int number) {
    Transform& figure = outfit.transform();

    GameObject& body =
        Shapes::Block(s, figure, "Body", Mesh::Capsule, {0, 0.55f, 0}, {0.32f, 0.2f, 0.22f}, look.colour);
    auto& bodyRenderer = *body.GetComponent<MeshRenderer>();
    // Slot 0 is the torso's own colour; slot 1, the kit, is what the states swap.
    outfit.runMaterial = Material{.name = std::string(look.name) + "RunKit", .color = look.colour};
    outfit.jumpMaterial = Material{.name = std::string(look.name) + "JumpKit", .color = Palette::vault};
    bodyRenderer.SetMaterials(
        {Material{.name = std::string(look.name) + "Body", .color = look.colour}, outfit.runMaterial});
    outfit.bodyRedrer = bodyRenderer;
    BackNumber(s, figure, number);

    Shapes::Block(s, figure, "Head", Mesh::Sphere, {0, 0.88f, 0}, glm::vec3(0.22f), Palette::sand);
    for (const float x : {kLeftX, kRightX}) {
        Shapes::Block(s, figure, "Leg", Mesh::Capsule, {x, 0.18f, 0}, {0.1f, 0.18f, 0.1f}, look.colour);
        Shapes::Block(s, figure, "Arm", Mesh::Capsule, {x * 2.5f, 0.55f, 0}, {0.08f, 0.15f, 0.08f}, Palette::sand);
    }

    GameObject& running = Gear(s, figure, "RunningGear", true);
    Shapes::Block(s, running.transform(), "Headband", Mesh::Cylinder, {0, 0.9f, 0}, {0.23f, 0.02f, 0.23f},
                  Palette::board);
    for (const float x : {kLeftX, kRightX})
        Shapes::Block(s, running.transform(), "Shoe", Mesh::Box, {x, 0.03f, 0.03f}, {0.1f, 0.06f, 0.16f},
                      Palette::board);
    outfit.runningBasic = running;

    GameObject& swim = Gear(s, figure, "SwimGear", false);
    Shapes::Block(s, swim.transform(), "Cap", Mesh::Sphere, {0, 0.92f, 0}, {0.23f, 0.14f, 0.23f}, look.colour);
    Shapes::Block(s, swim.transform(), "Goggles", Mesh::Box, {0, 0.89f, 0.1f}, {0.18f, 0.04f, 0.04f}, Palette::outline);
    outfit.swimmingObjects = swim;

    GameObject& jump = Gear(s, figure, "JumpGear", false);
    Shapes::Block(s, jump.transform(), "Bib", Mesh::Box, {0, 0.6f, 0.115f}, {0.16f, 0.14f, 0.01f}, Palette::board);
    for (const float x : {kLeftX, kRightX})
        Shapes::Block(s, jump.transform(), "Spike", Mesh::Box, {x, 0.03f, 0.03f}, {0.11f, 0.06f, 0.17f}, Palette::coin);
    outfit.jumpFarAdvanced = jump;

    GameObject& airJump = Gear(s, figure, "AirJumpGear", false);
    for (const float x : {kLeftX, kRightX})
        Shapes::Block(s, airJump.transform(), "Wristband", Mesh::Cylinder, {x * 2.5f, 0.45f, 0}, {0.09f, 0.03f, 0.09f},
                      Palette::coin);
    outfit.jumpObsBasic = airJump;

    GameObject& stick = Shapes::Block(s, figure, "JumpStick", Mesh::Cylinder, {kRightX * 2.5f, 0.55f, 0.35f},
                                      {0.03f, 0.9f, 0.03f}, Palette::skateEdge);
    stick.transform().SetLocalEulerAngles({70.0f, 0, 0});
    stick.SetActive(false);
    outfit.jumpStick = stick;

    GameObject& protective = Gear(s, figure, "ProtectiveGear", false);
    Shapes::Block(s, protective.transform(), "Helmet", Mesh::Sphere, {0, 0.92f, 0}, {0.25f, 0.18f, 0.25f},
                  Palette::outline);
    for (const float x : {kLeftX, kRightX})
        Shapes::Block(s, protective.transform(), "KneePad", Mesh::Box, {x, 0.2f, 0.05f}, {0.1f, 0.08f, 0.04f},
                      Palette::outline);
    outfit.safetyiesobjects = protective;

    GameObject& board = Gear(s, figure, "Skateboard", false);
    Shapes::Block(s, board.transform(), "Deck", Mesh::Box, {0, 0.04f, 0}, {0.25f, 0.03f, 0.7f}, Palette::skate);
    for (const float x : {-0.09f, 0.09f})
        for (const float z : {-0.24f, 0.24f})
            Shapes::Block(s, board.transform(), "Wheel", Mesh::Cylinder, {x, 0.02f, z}, {0.05f, 0.015f, 0.05f},
                          Palette::outline)
                .transform()
                .SetLocalEulerAngles({0, 0, 90.0f});
    outfit.skateBoard = board;
}

ParticleEffect& SwimSpray(Scene& s, Transform& root) {
    GameObject& g = s.CreateObject("SwimmingParticles", &root);
    g.transform().SetLocalPosition({0, 0.1f, 0.1f});
    auto& swim = g.AddComponent<ParticleEffect>();
    swim.playOnAwake = false;
    swim.loop = true;
    swim.duration = 1.0f;
    swim.rateOverTime = 20.0f;
    swim.startLifetime = {0.4f, 0.6f};
    swim.startSpeed = {0.3f, 0.8f};
    swim.startSize = {0.05f, 0.12f};
    swim.startColour = Palette::water;
    swim.gravityModifier = 0.5f;
    swim.shape = ParticleEffect::Shape::Sphere;
    swim.radius = 0.25f;
    swim.simulationSpace = ParticleEffect::Space::World;
    swim.maxParticles = 24;
    return swim;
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
    GameObject& figure = s.CreateObject("Figure", &root.transform());
    auto& outfit = figure.AddComponent<PlayerRefrences>();
    outfit.animator = figure.AddComponent<AnimationController>();
    Figure(s, outfit, look, index + 1);
    racer.playerRef = outfit;
    racer.swimmingParticles = SwimSpray(s, root.transform());
    return racer;
}

}  // namespace medley
