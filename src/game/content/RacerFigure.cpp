#include "game/content/RacerFigure.h"

#include "engine/anim/AnimationController.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/gfx/MeshRenderer.h"
#include "game/characters/PlayerRefrences.h"
#include "game/content/Palette.h"
#include "game/content/Shapes.h"

namespace medley {

namespace {
using Mesh = PrimitiveMesh;

constexpr float kLeftX = -0.08f;
constexpr float kRightX = 0.08f;

// An empty holder for one piece of the outfit, shown or hidden as a whole.
GameObject& Gear(Scene& s, Transform& figure, const char* name, bool worn) {
    return s.CreateObject(name, &figure, worn);
}

void Dress(Scene& s, PlayerRefrences& outfit, const RacerFigure::Kit& kit) {
    Transform& figure = outfit.transform();

    GameObject& body =
        Shapes::Block(s, figure, "Body", Mesh::Capsule, {0, 0.55f, 0}, {0.32f, 0.2f, 0.22f}, kit.colour);
    auto& bodyRenderer = *body.GetComponent<MeshRenderer>();
    // Slot 0 is the torso's own colour; slot 1, the kit, is what the states swap.
    outfit.runMaterial = Material{.name = kit.materialPrefix + "RunKit", .color = kit.colour};
    outfit.jumpMaterial = Material{.name = kit.materialPrefix + "JumpKit", .color = Palette::vault};
    bodyRenderer.SetMaterials({Material{.name = kit.materialPrefix + "Body", .color = kit.colour}, outfit.runMaterial});
    outfit.bodyRedrer = bodyRenderer;
    if (kit.onTorso) kit.onTorso(s, figure);

    Shapes::Block(s, figure, "Head", Mesh::Sphere, {0, 0.88f, 0}, glm::vec3(0.22f), Palette::sand);
    for (const float x : {kLeftX, kRightX}) {
        Shapes::Block(s, figure, "Leg", Mesh::Capsule, {x, 0.18f, 0}, {0.1f, 0.18f, 0.1f}, kit.colour);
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
    Shapes::Block(s, swim.transform(), "Cap", Mesh::Sphere, {0, 0.92f, 0}, {0.23f, 0.14f, 0.23f}, kit.capColour);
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
}  // namespace

PlayerRefrences& RacerFigure::Build(Scene& s, Transform& root, const Kit& kit) {
    GameObject& figure = s.CreateObject("Figure", &root);
    auto& outfit = figure.AddComponent<PlayerRefrences>();
    outfit.animator = figure.AddComponent<AnimationController>();
    Dress(s, outfit, kit);
    return outfit;
}

ParticleEffect& RacerFigure::Effect(Scene& s, Transform& root, const char* name, const glm::vec3& at, bool loop) {
    GameObject& g = s.CreateObject(name, &root);
    g.transform().SetLocalPosition(at);
    auto& fx = g.AddComponent<ParticleEffect>();
    fx.playOnAwake = false;
    fx.loop = loop;
    return fx;
}

ParticleEffect& RacerFigure::SwimSpray(Scene& s, Transform& root) {
    ParticleEffect& swim = Effect(s, root, "SwimmingParticles", {0, 0.1f, 0.1f}, true);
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

}  // namespace medley
