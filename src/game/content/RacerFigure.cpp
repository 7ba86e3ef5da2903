/*
 * Puts a racer's figure together from primitive shapes: a tree of pivots for the pose to turn, and
 * gear that sits under its own holders but follows one of those pivots. Build creates the outfit,
 * the animator and the pose on one object, then calls Dress, which registers the pivots with the
 * pose and stores the gear and materials in the outfit. Body parts are placed from their pivot but
 * gear from the figure, so moving a pivot means moving the gear's numbers too. Effect and
 * SwimSpray stand apart from this and hang particle effects straight under the racer's root.
 */
#include "game/content/RacerFigure.h"

#include "engine/anim/AnimationController.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/gfx/MeshRenderer.h"
#include "game/characters/PlayerRefrences.h"
#include "game/characters/RacerPose.h"
#include "game/content/Palette.h"
#include "game/content/Shapes.h"

namespace medley {

namespace {
using Mesh = PrimitiveMesh;

// Sideways distance of the legs from the middle. The arms use 2.5 times as much, so they sit at
// -0.2 and 0.2, and changing these values moves legs, arms, shoes, pads, wristbands and the jump
// stick together.
constexpr float kLeftX = -0.08f;
constexpr float kRightX = 0.08f;

// An empty holder for one piece of the outfit, shown or hidden as a whole.
GameObject& Gear(Scene& s, Transform& figure, const char* name, bool worn) {
    // The worn flag is the holder's starting state: the running gear starts shown, the other
    // holders hidden.
    return s.CreateObject(name, &figure, worn);
}

// An unscaled pivot the pose turns; what hangs from it is built in its own space.
GameObject& Pivot(Scene& s, Transform& parent, const char* name, const glm::vec3& at, RacerPose& pose,
                  RacerPose::Bone bone) {
    GameObject& g = s.CreateObject(name, &parent);
    g.transform().SetLocalPosition(at);
    // The pose gets the pivot and not the visible shape, so the shape's scale never reaches what
    // else hangs from the pivot.
    pose.SetBone(bone, g);
    return g;
}

void Dress(Scene& s, PlayerRefrences& outfit, RacerPose& pose, const RacerFigure::Kit& kit) {
    using Bone = RacerPose::Bone;
    Transform& figure = outfit.transform();

    // Hips carry the spine and the legs; the spine carries the head and the arms.
    Transform& hips = Pivot(s, figure, "Hips", {0, RacerFigure::kHipHeight, 0}, pose, Bone::Hips).transform();
    // The spine sits at the same point as the hips but is a separate pivot: turning it bends the
    // torso, head and arms and leaves the legs, which hang from the hips, as they are.
    Transform& spine = Pivot(s, hips, "Spine", {0, 0, 0}, pose, Bone::Spine).transform();
    GameObject& body =
        Shapes::Block(s, spine, "Body", Mesh::Capsule, {0, 0.19f, 0}, {0.32f, 0.2f, 0.22f}, kit.colour);
    auto& bodyRenderer = *body.GetComponent<MeshRenderer>();
    // Slot 0 is the torso's own colour; slot 1, the kit, is what the states swap.
    outfit.runMaterial = Material{.name = kit.materialPrefix + "RunKit", .color = kit.colour};
    // Red, green and blue are scaled by 0.85 and alpha is kept, so a channel of 0.8 becomes 0.68.
    outfit.jumpMaterial = Material{.name = kit.materialPrefix + "JumpKit", .color = RacerFigure::JumpKit(kit.colour)};
    // Slot 1 starts out with the run material, which therefore has to be filled in before this
    // line.
    bodyRenderer.SetMaterials({Material{.name = kit.materialPrefix + "Body", .color = kit.colour}, outfit.runMaterial});
    outfit.bodyRedrer = bodyRenderer;
    // The callback is optional, and calling an empty std::function would throw. It gets the spine,
    // not the scaled body, so what it builds keeps its own proportions.
    if (kit.onTorso) kit.onTorso(s, spine);

    // Heights add up along the tree: the neck is 0.36 + 0.40 = 0.76 above the feet and the head's
    // centre 0.12 higher, at 0.88. The headband at 0.9 and the cap and helmet at 0.92 are set to
    // match.
    Transform& head = Pivot(s, spine, "Neck", {0, 0.40f, 0}, pose, Bone::Head).transform();
    Shapes::Block(s, head, "Head", Mesh::Sphere, {0, 0.12f, 0}, glm::vec3(0.22f), Palette::sand);
    const Bone legs[] = {Bone::LegLeft, Bone::LegRight};
    const Bone arms[] = {Bone::ArmLeft, Bone::ArmRight};
    // Side 0 is left and side 1 right, the order in which both bone arrays are written; the same
    // index picks the offset and the bone.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? kLeftX : kRightX;
        Transform& leg = Pivot(s, hips, "Hip", {x, 0, 0}, pose, legs[side]).transform();
        Shapes::Block(s, leg, "Leg", Mesh::Capsule, {0, -0.18f, 0}, {0.1f, 0.18f, 0.1f}, kit.colour);
        // The shoulder is at 0.36 + 0.33 = 0.69 and the arm's centre at 0.55, which is why the
        // wristbands further down the arm are placed at 0.45.
        Transform& arm = Pivot(s, spine, "Shoulder", {x * 2.5f, 0.33f, 0}, pose, arms[side]).transform();
        Shapes::Block(s, arm, "Arm", Mesh::Capsule, {0, -0.14f, 0}, {0.08f, 0.15f, 0.08f}, Palette::sand);
    }

    // Gear hangs from its holder (what the racer shows and hides) and rides on a limb.
    const auto worn = [&](GameObject& piece, Bone bone) { pose.Follow(piece, bone); };
    // Makes the same piece twice, mirrored in x alone. With onArms the pieces sit at -0.2 and 0.2
    // and follow the arms; without it they sit at -0.08 and 0.08 and follow the legs.
    const auto pair = [&](Transform& holder, const char* name, Mesh mesh, float y, float z, glm::vec3 size,
                          glm::vec4 colour, bool onArms) {
        for (int side = 0; side < 2; ++side) {
            const float x = side == 0 ? kLeftX : kRightX;
            worn(Shapes::Block(s, holder, name, mesh, {onArms ? x * 2.5f : x, y, z}, size, colour),
                 onArms ? arms[side] : legs[side]);
        }
    };

    GameObject& running = Gear(s, figure, "RunningGear", true);
    worn(Shapes::Block(s, running.transform(), "Headband", Mesh::Cylinder, {0, 0.9f, 0}, {0.23f, 0.02f, 0.23f},
                       Palette::board),
         Bone::Head);
    pair(running.transform(), "Shoe", Mesh::Box, 0.03f, 0.03f, {0.1f, 0.06f, 0.16f}, Palette::board, false);
    outfit.runningBasic = running;

    GameObject& swim = Gear(s, figure, "SwimGear", false);
    worn(Shapes::Block(s, swim.transform(), "Cap", Mesh::Sphere, {0, 0.92f, 0}, {0.23f, 0.14f, 0.23f}, kit.capColour),
         Bone::Head);
    worn(Shapes::Block(s, swim.transform(), "Goggles", Mesh::Box, {0, 0.89f, 0.1f}, {0.18f, 0.04f, 0.04f},
                       Palette::outline),
         Bone::Head);
    outfit.swimmingObjects = swim;

    GameObject& jump = Gear(s, figure, "JumpGear", false);
    worn(Shapes::Block(s, jump.transform(), "Bib", Mesh::Box, {0, 0.6f, 0.115f}, {0.16f, 0.14f, 0.01f},
                       Palette::board),
         Bone::Spine);
    // Slightly larger than the shoes at the same spot, 0.11 by 0.17 against 0.1 by 0.16, so a
    // spike encloses a shoe if both are shown.
    pair(jump.transform(), "Spike", Mesh::Box, 0.03f, 0.03f, {0.11f, 0.06f, 0.17f}, Palette::coin, false);
    outfit.jumpFarAdvanced = jump;

    GameObject& airJump = Gear(s, figure, "AirJumpGear", false);
    pair(airJump.transform(), "Wristband", Mesh::Cylinder, 0.45f, 0, {0.09f, 0.03f, 0.09f}, Palette::coin, true);
    outfit.jumpObsBasic = airJump;

    // Carried level against the body, so it does not flail with the arm.
    GameObject& stick = Shapes::Block(s, figure, "JumpStick", Mesh::Cylinder, {kRightX * 2.5f, 0.55f, 0.35f},
                                      {0.03f, 0.9f, 0.03f}, Palette::skateEdge);
    stick.transform().SetLocalEulerAngles({70.0f, 0, 0});
    worn(stick, Bone::Spine);
    // The stick is a single shape without a holder that could start hidden, so it is switched off
    // itself.
    stick.SetActive(false);
    outfit.jumpStick = stick;

    GameObject& protective = Gear(s, figure, "ProtectiveGear", false);
    worn(Shapes::Block(s, protective.transform(), "Helmet", Mesh::Sphere, {0, 0.92f, 0}, {0.25f, 0.18f, 0.25f},
                       Palette::outline),
         Bone::Head);
    pair(protective.transform(), "KneePad", Mesh::Box, 0.2f, 0.05f, {0.1f, 0.08f, 0.04f}, Palette::outline, false);
    outfit.safetyiesobjects = protective;

    // The board stays flat under the feet whatever the legs do.
    GameObject& board = Gear(s, figure, "Skateboard", false);
    // Dark on the grey concrete, with the lane edges' yellow on the wheels.
    Shapes::Block(s, board.transform(), "Deck", Mesh::Box, {0, 0.04f, 0}, {0.25f, 0.03f, 0.7f}, Palette::outline);
    // Two offsets across and two along give four wheels. The cylinder is thin along its own y
    // axis; the quarter turn about z lays that axis across the board, so the wheels stand upright
    // and roll along its length.
    for (const float x : {-0.09f, 0.09f})
        for (const float z : {-0.24f, 0.24f})
            Shapes::Block(s, board.transform(), "Wheel", Mesh::Cylinder, {x, 0.02f, z}, {0.05f, 0.015f, 0.05f},
                          Palette::coin)
                .transform()
                .SetLocalEulerAngles({0, 0, 90.0f});
    outfit.skateBoard = board;
}
}  // namespace

PlayerRefrences& RacerFigure::Build(Scene& s, Transform& root, const Kit& kit) {
    GameObject& figure = s.CreateObject("Figure", &root);
    auto& outfit = figure.AddComponent<PlayerRefrences>();
    // The animator comes before the pose because both the outfit and the pose keep a reference to
    // this same one.
    outfit.animator = figure.AddComponent<AnimationController>();
    auto& pose = figure.AddComponent<RacerPose>();
    pose.animator = outfit.animator;
    Dress(s, outfit, pose, kit);
    return outfit;
}

ParticleEffect& RacerFigure::Effect(Scene& s, Transform& root, const char* name, const glm::vec3& at, bool loop) {
    GameObject& g = s.CreateObject(name, &root);
    g.transform().SetLocalPosition(at);
    auto& fx = g.AddComponent<ParticleEffect>();
    // Nothing plays when the object is created; whoever holds the returned effect has to start it.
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
    // In world space the drops stay where they were thrown while the swimmer moves on, instead of
    // being dragged along with the root.
    swim.simulationSpace = ParticleEffect::Space::World;
    // At 20 drops a second, each living 0.6 seconds at most, about 12 are alive at once, so the
    // cap leaves room to spare. Raise it along with the rate or the lifetime.
    swim.maxParticles = 24;
    return swim;
}

}  // namespace medley
