#include "game/content/RacerFigure.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/gfx/MeshRenderer.h"
#include "game/characters/PlayerRefrences.h"
#include "game/characters/RacerPose.h"
#include "game/content/Palette.h"
#include "game/content/Shapes.h"
#include "game/effects/GroundShadow.h"

namespace medley {

namespace {
using Mesh = PrimitiveMesh;

constexpr float kLeftX = -0.08f;
constexpr float kRightX = 0.08f;
// The neck above the hips, the head's centre above the neck; the head's centre in the figure at
// rest, and the tilt of what sits on it: hair, cap and helmet reach lower at the back than over the
// brow.
constexpr float kNeckHeight = 0.40f;
constexpr float kHeadRise = 0.12f;
constexpr glm::vec3 kHeadCentre{0, RacerFigure::kHipHeight + kNeckHeight + kHeadRise, 0};
constexpr float kHeadTilt = -25.0f;
constexpr float kHeadSize = 0.22f;
// How much of its own colour a racer's surface gives off, against the shade.
constexpr float kFill = 0.12f;
const glm::vec4 kShoe = Palette::board;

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

// A primitive whose height is cut into bands, foot first, each its own colour: one draw for a limb
// and what it wears.
GameObject& Banded(Scene& s, Transform& parent, const std::string& name, Mesh mesh, const glm::vec3& at,
                   const glm::vec3& size, std::initializer_list<glm::vec4> bands) {
    GameObject& g = Shapes::Block(s, parent, name, mesh, at, size, *bands.begin());
    std::vector<Material> looks;
    for (const glm::vec4& colour : bands) looks.push_back(RacerFigure::Lit(name, colour));
    g.GetComponent<MeshRenderer>()->SetMaterials(std::move(looks));
    return g;
}

// A shoe on both feet, its toe ahead of the ankle: a short drum lying along the foot, so the
// heel and the toe are round wherever it is seen from (and a drum costs a fifth of a sphere).
void Shoes(Scene& s, GameObject& holder, RacerPose& pose) {
    const RacerPose::Bone legs[] = {RacerPose::Bone::LegLeft, RacerPose::Bone::LegRight};
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? kLeftX : kRightX;
        GameObject& shoe = Banded(s, holder.transform(), "Shoe", Mesh::Cylinder, {x, 0.04f, 0.035f},
                                  {0.11f, 0.1f, 0.08f}, {kShoe});
        shoe.transform().SetLocalEulerAngles({90.0f, 0, 0});
        pose.Follow(shoe, legs[side]);
    }
}

// Something worn over the head's top, tilted with the hairline.
GameObject& OverHead(Scene& s, GameObject& holder, const char* name, const glm::vec3& size, float raise,
                     const glm::vec4& colour) {
    const float a = glm::radians(kHeadTilt);
    const glm::vec3 up{0, std::cos(a), std::sin(a)};
    GameObject& g = Banded(s, holder.transform(), name, Mesh::Sphere, kHeadCentre + up * raise, size, {colour});
    g.transform().SetLocalEulerAngles({kHeadTilt, 0, 0});
    return g;
}

void Dress(Scene& s, PlayerRefrences& outfit, RacerPose& pose, const RacerFigure::Kit& kit) {
    using Bone = RacerPose::Bone;
    Transform& figure = outfit.transform();
    // Shorts and helmet in a deeper shade of the shirt.
    const glm::vec4 shorts = RacerFigure::Shade(kit.colour, 0.7f);

    // Hips carry the spine and the legs; the spine carries the head and the arms.
    Transform& hips = Pivot(s, figure, "Hips", {0, RacerFigure::kHipHeight, 0}, pose, Bone::Hips).transform();
    Transform& spine = Pivot(s, hips, "Spine", {0, 0, 0}, pose, Bone::Spine).transform();
    GameObject& body =
        Shapes::Block(s, spine, "Body", Mesh::Capsule, {0, 0.19f, 0}, {0.32f, 0.2f, 0.22f}, kit.colour);
    auto& bodyRenderer = *body.GetComponent<MeshRenderer>();
    // Slot 0 is the shorts, below the waist; slot 1, the shirt, is what the states swap.
    outfit.runMaterial = RacerFigure::Lit(kit.materialPrefix + "RunKit", kit.colour);
    outfit.jumpMaterial = RacerFigure::Lit(kit.materialPrefix + "JumpKit", RacerFigure::JumpKit(kit.colour));
    bodyRenderer.SetMaterials({RacerFigure::Lit(kit.materialPrefix + "Body", shorts), outfit.runMaterial});
    outfit.bodyRedrer = bodyRenderer;
    if (kit.onTorso) kit.onTorso(s, spine);

    // The hair is the top of the head itself (its upper third), so it is the same in every state.
    Transform& neck = Pivot(s, spine, "Neck", {0, kNeckHeight, 0}, pose, Bone::Head).transform();
    GameObject& head = Banded(s, neck, "Head", Mesh::Sphere, {0, kHeadRise, 0}, glm::vec3(kHeadSize),
                              {kit.skin, kit.skin, kit.hair});
    head.transform().SetLocalEulerAngles({kHeadTilt, 0, 0});
    const Bone legs[] = {Bone::LegLeft, Bone::LegRight};
    const Bone arms[] = {Bone::ArmLeft, Bone::ArmRight};
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? kLeftX : kRightX;
        Transform& leg = Pivot(s, hips, "Hip", {x, 0, 0}, pose, legs[side]).transform();
        // Bare legs under the shorts, which are the lower half of the body.
        Banded(s, leg, "Leg", Mesh::Capsule, {0, -0.18f, 0}, {0.1f, 0.18f, 0.1f}, {kit.skin});
        Transform& arm = Pivot(s, spine, "Shoulder", {x * 2.5f, 0.33f, 0}, pose, arms[side]).transform();
        Banded(s, arm, "Arm", Mesh::Capsule, {0, -0.14f, 0}, {0.08f, 0.15f, 0.08f}, {kit.skin});
    }

    // Gear hangs from its holder (what the racer shows and hides) and rides on a limb. On dry
    // ground every state wears the same shoes, so a racer stays itself from area to area.
    GameObject& running = Gear(s, figure, "RunningGear", true);
    Shoes(s, running, pose);
    outfit.runningBasic = running;

    GameObject& swim = Gear(s, figure, "SwimGear", false);
    pose.Follow(OverHead(s, swim, "Cap", {0.235f, 0.16f, 0.235f}, 0.035f, kit.colour), Bone::Head);
    pose.Follow(Banded(s, swim.transform(), "Goggles", Mesh::Box, kHeadCentre + glm::vec3{0, 0.01f, 0.1f},
                       {0.18f, 0.04f, 0.04f}, {Palette::outline}),
                Bone::Head);
    outfit.swimmingObjects = swim;

    // Hurdles and the vault, and the long jump: track shoes, and nothing in the hands.
    GameObject& jump = Gear(s, figure, "JumpGear", false);
    Shoes(s, jump, pose);
    outfit.jumpFarAdvanced = jump;
    GameObject& airJump = Gear(s, figure, "AirJumpGear", false);
    Shoes(s, airJump, pose);
    outfit.jumpObsBasic = airJump;

    // Hurdlers carry nothing over the barriers: the stick the racers bring out there is an empty
    // holder, and so is the protective gear every jumping state shows, since no one piece suits
    // hurdles, the long jump, the vault and the board alike.
    GameObject& stick = s.CreateObject("JumpStick", &figure, false);
    outfit.jumpStick = stick;
    outfit.safetyiesobjects = Gear(s, figure, "ProtectiveGear", false);

    // The board stays flat under the feet whatever the legs do; the helmet comes with it.
    GameObject& board = Gear(s, figure, "Skateboard", false);
    pose.Follow(OverHead(s, board, "Helmet", {0.25f, 0.16f, 0.25f}, 0.045f, shorts), Bone::Head);
    // Dark on the grey concrete, with the lane edges' yellow on the wheels, two to an axle.
    Banded(s, board.transform(), "Deck", Mesh::Box, {0, 0.045f, 0}, {0.25f, 0.03f, 0.7f}, {Palette::outline});
    for (const float z : {-0.24f, 0.24f})
        Banded(s, board.transform(), "Wheels", Mesh::Cylinder, {0, 0.025f, z}, {0.05f, 0.11f, 0.05f}, {Palette::coin})
            .transform()
            .SetLocalEulerAngles({0, 0, 90.0f});
    outfit.skateBoard = board;
}
}  // namespace

GameObject& RacerFigure::Head(const PlayerRefrences& outfit) {
    return outfit.transform().Find("Hips")->Find("Spine")->Find("Neck")->gameObject();
}

Material RacerFigure::Lit(const std::string& name, const glm::vec4& colour) {
    return Material{.name = name, .color = colour, .emission = glm::vec3(colour) * kFill};
}

GameObject& RacerFigure::Shadow(Scene& s, Transform& root, const glm::vec4* ring) {
    const glm::vec4 dark{0.05f, 0.05f, 0.1f, 0.3f};
    GameObject& shadow = s.CreateObject("Shadow", &root);
    auto& renderer = shadow.AddComponent<MeshRenderer>(Mesh::Cylinder);
    if (ring) {
        // A white disc with a coloured one a little taller on it: a white-edged spot, solid, so it
        // costs no blending.
        renderer.SetMaterials({Material{.name = "Marker", .color = Palette::board, .unlit = true}});
        shadow.transform().SetLocalScale({0.8f, 0.01f, 0.8f});
        GameObject& centre = s.CreateObject("Centre", &shadow.transform());
        centre.AddComponent<MeshRenderer>(Mesh::Cylinder)
            .SetMaterials({Material{.name = "Marker", .color = *ring, .unlit = true}});
        centre.transform().SetLocalScale({0.86f, 1.5f, 0.86f});
    } else {
        // A plain disc: a drum has a fifth of a sphere's triangles, and every one of them is
        // blended.
        renderer.SetMaterials({Material{.name = "Shadow", .color = dark, .unlit = true}});
        shadow.transform().SetLocalScale({0.6f, 0.005f, 0.6f});
    }
    shadow.AddComponent<GroundShadow>();
    return shadow;
}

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
