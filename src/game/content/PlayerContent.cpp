/*
 * Builds the player's racer as a tree of scene objects: a root with the body, capsule, racer
 * component and loop sound, and under it the primitive figure, the particle effects and the marker
 * arrow. AddPlayer runs the build in order. Figure makes the gear and records it in
 * PlayerRefrences, while the effects and the arrow are recorded in PlayercharcterHolder. The
 * pieces are made once and then only referred to, so a new piece has to be both built and assigned
 * to its field. Of the gear, only the running set starts active.
 */
#include "game/content/PlayerContent.h"

#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/Body.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/characters/PlayerRefrences.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/content/GameSounds.h"
#include "game/content/Palette.h"
#include "game/content/Shapes.h"
#include "game/content/TrackLayout.h"
#include "game/core/GameTags.h"

namespace medley {

namespace {
using Mesh = PrimitiveMesh;

constexpr float kCapsuleRadius = 0.25f;
constexpr float kCapsuleHeight = 1.0f;
// Leg offsets from the figure's middle. Shoes, spikes and knee pads reuse them to stay in line
// with the legs, and arms and wristbands take them times 2.5, so 0.08 becomes 0.2.
constexpr float kLeftX = -0.08f;
constexpr float kRightX = 0.08f;

// An empty holder for one piece of the outfit, shown or hidden as a whole.
GameObject& Gear(Scene& s, Transform& figure, const char* name, bool worn) {
    // The flag is the holder's starting active state; pieces parented to it need no switching of
    // their own.
    return s.CreateObject(name, &figure, worn);
}

// A waiting racer wears only its running gear.
void Figure(Scene& s, PlayerRefrences& outfit) {
    Transform& figure = outfit.transform();

    GameObject& body =
        Shapes::Block(s, figure, "Body", Mesh::Capsule, {0, 0.55f, 0}, {0.32f, 0.2f, 0.22f}, Palette::player);
    // Taken by reference, because the outfit keeps this very renderer for later kit changes.
    auto& bodyRenderer = *body.GetComponent<MeshRenderer>();
    // Slot 0 is the torso's own colour; slot 1, the kit, is what the states swap.
    outfit.runMaterial = Material{.name = "PlayerRunKit", .color = Palette::player};
    // Only stored here. The figure starts in the run kit, and this one waits in the outfit until a
    // state puts it on.
    outfit.jumpMaterial = Material{.name = "PlayerJumpKit", .color = Palette::vault};
    // The order of the list is the slot order, so the swappable kit must stay second. Both slots
    // start in the player's colour, and the torso looks all one colour until the kit changes.
    bodyRenderer.SetMaterials({Material{.name = "PlayerBody", .color = Palette::player}, outfit.runMaterial});
    outfit.bodyRedrer = bodyRenderer;

    Shapes::Block(s, figure, "Head", Mesh::Sphere, {0, 0.88f, 0}, glm::vec3(0.22f), Palette::sand);
    for (const float x : {kLeftX, kRightX}) {
        Shapes::Block(s, figure, "Leg", Mesh::Capsule, {x, 0.18f, 0}, {0.1f, 0.18f, 0.1f}, Palette::player);
        Shapes::Block(s, figure, "Arm", Mesh::Capsule, {x * 2.5f, 0.55f, 0}, {0.08f, 0.15f, 0.08f}, Palette::sand);
    }

    GameObject& running = Gear(s, figure, "RunningGear", true);
    Shapes::Block(s, running.transform(), "Headband", Mesh::Cylinder, {0, 0.9f, 0}, {0.23f, 0.02f, 0.23f},
                  Palette::board);
    // Each shoe is 0.06 high and centred at 0.03, so its sole rests on the figure's ground level.
    // Along z it runs from -0.05 to 0.11, which puts the toe ahead of the leg.
    for (const float x : {kLeftX, kRightX})
        Shapes::Block(s, running.transform(), "Shoe", Mesh::Box, {x, 0.03f, 0.03f}, {0.1f, 0.06f, 0.16f},
                      Palette::board);
    outfit.runningBasic = running;

    GameObject& swim = Gear(s, figure, "SwimGear", false);
    Shapes::Block(s, swim.transform(), "Cap", Mesh::Sphere, {0, 0.92f, 0}, {0.23f, 0.14f, 0.23f}, Palette::water);
    Shapes::Block(s, swim.transform(), "Goggles", Mesh::Box, {0, 0.89f, 0.1f}, {0.18f, 0.04f, 0.04f}, Palette::outline);
    outfit.swimmingObjects = swim;

    GameObject& jump = Gear(s, figure, "JumpGear", false);
    // Half the torso's depth of 0.22 is 0.11, and the bib spans 0.11 to 0.12, so it lies just on
    // the chest instead of sinking into it.
    Shapes::Block(s, jump.transform(), "Bib", Mesh::Box, {0, 0.6f, 0.115f}, {0.16f, 0.14f, 0.01f}, Palette::board);
    for (const float x : {kLeftX, kRightX})
        Shapes::Block(s, jump.transform(), "Spike", Mesh::Box, {x, 0.03f, 0.03f}, {0.11f, 0.06f, 0.17f}, Palette::coin);
    outfit.jumpFarAdvanced = jump;

    GameObject& airJump = Gear(s, figure, "AirJumpGear", false);
    // Same x as the arms, but 0.1 below their centre, towards the hands.
    for (const float x : {kLeftX, kRightX})
        Shapes::Block(s, airJump.transform(), "Wristband", Mesh::Cylinder, {x * 2.5f, 0.45f, 0}, {0.09f, 0.03f, 0.09f},
                      Palette::coin);
    outfit.jumpObsBasic = airJump;

    // A single block with no holder round it, placed at the right arm's x (0.08 * 2.5 = 0.2). The
    // block itself is the object that gets shown and hidden.
    GameObject& stick = Shapes::Block(s, figure, "JumpStick", Mesh::Cylinder, {kRightX * 2.5f, 0.55f, 0.35f},
                                      {0.03f, 0.9f, 0.03f}, Palette::skateEdge);
    // Tips the upright cylinder 70 degrees about x, so it lies mostly along the running direction.
    stick.transform().SetLocalEulerAngles({70.0f, 0, 0});
    // Block takes no active flag here as Gear does, so the stick is switched off after it is made.
    stick.SetActive(false);
    outfit.jumpStick = stick;

    GameObject& protective = Gear(s, figure, "ProtectiveGear", false);
    // Wider than the head (0.25 against 0.22) and 0.04 higher, so it encloses the top and leaves
    // the lower face showing.
    Shapes::Block(s, protective.transform(), "Helmet", Mesh::Sphere, {0, 0.92f, 0}, {0.25f, 0.18f, 0.25f},
                  Palette::outline);
    for (const float x : {kLeftX, kRightX})
        Shapes::Block(s, protective.transform(), "KneePad", Mesh::Box, {x, 0.2f, 0.05f}, {0.1f, 0.08f, 0.04f},
                      Palette::outline);
    outfit.safetyiesobjects = protective;

    GameObject& board = Gear(s, figure, "Skateboard", false);
    Shapes::Block(s, board.transform(), "Deck", Mesh::Box, {0, 0.04f, 0}, {0.25f, 0.03f, 0.7f}, Palette::skate);
    // Two by two offsets give four wheels, all inside the deck's half width of 0.125 and half
    // length of 0.35. The quarter turn about z lays each cylinder's axis across the board, like an
    // axle.
    for (const float x : {-0.09f, 0.09f})
        for (const float z : {-0.24f, 0.24f})
            Shapes::Block(s, board.transform(), "Wheel", Mesh::Cylinder, {x, 0.02f, z}, {0.05f, 0.015f, 0.05f},
                          Palette::outline)
                .transform()
                .SetLocalEulerAngles({0, 0, 90.0f});
    outfit.skateBoard = board;
}

ParticleEffect& Effect(Scene& s, Transform& root, const char* name, const glm::vec3& at, bool loop) {
    GameObject& g = s.CreateObject(name, &root);
    g.transform().SetLocalPosition(at);
    auto& fx = g.AddComponent<ParticleEffect>();
    // Stays silent until something plays it through the racer's reference; the caller fills in the
    // remaining settings on the returned effect.
    fx.playOnAwake = false;
    fx.loop = loop;
    return fx;
}

void Effects(Scene& s, Transform& root, PlayercharcterHolder& racer) {
    ParticleEffect& transition = Effect(s, root, "TransitionEffect", {0, 0.5f, 0}, false);
    transition.duration = 0.3f;
    // No steady stream: the whole puff is the burst of 20 at time zero, which fits under the cap
    // of 24.
    transition.rateOverTime = 0.0f;
    transition.bursts = {{0.0f, 20}};
    transition.startLifetime = {0.3f, 0.5f};
    transition.startSpeed = {1.0f, 2.0f};
    transition.startSize = {0.05f, 0.1f};
    transition.startColour = Palette::board;
    transition.shape = ParticleEffect::Shape::Sphere;
    transition.radius = 0.3f;
    transition.maxParticles = 24;
    racer.transitionEfects = transition;

    ParticleEffect& swim = Effect(s, root, "SwimmingParticles", {0, 0.1f, 0.1f}, true);
    swim.duration = 1.0f;
    // At 20 a second living at most 0.6 seconds, about 12 drops are alive at once, half the cap.
    // Raise the cap along with the rate or lifetime, or emission will be cut short.
    swim.rateOverTime = 20.0f;
    swim.startLifetime = {0.4f, 0.6f};
    swim.startSpeed = {0.3f, 0.8f};
    swim.startSize = {0.05f, 0.12f};
    swim.startColour = Palette::water;
    swim.gravityModifier = 0.5f;
    swim.shape = ParticleEffect::Shape::Sphere;
    swim.radius = 0.25f;
    // Drops stay where they were thrown while the racer swims on, instead of being carried along
    // with it.
    swim.simulationSpace = ParticleEffect::Space::World;
    swim.maxParticles = 24;
    racer.swimmingParticles = swim;

    // Thrown back from the feet, left behind on the track.
    ParticleEffect& smoke = Effect(s, root, "RunSmoke", {0, 0.05f, -0.1f}, true);
    // The racer faces +z, so half a turn about y points the cone backwards.
    smoke.transform().SetLocalEulerAngles({0, 180.0f, 0});
    smoke.duration = 1.0f;
    smoke.rateOverTime = 12.0f;
    smoke.startLifetime = {0.4f, 0.7f};
    smoke.startSpeed = {0.3f, 0.6f};
    smoke.startSize = {0.1f, 0.2f};
    smoke.startColour = Palette::sand;
    smoke.shape = ParticleEffect::Shape::Cone;
    smoke.angle = 20.0f;
    smoke.radius = 0.05f;
    smoke.simulationSpace = ParticleEffect::Space::World;
    smoke.maxParticles = 16;
    racer.runSmokeParticles = smoke;

    ParticleEffect& charge = Effect(s, root, "ChargeParticles", {0, 0.5f, 0}, true);
    charge.duration = 1.0f;
    // About 15 sparks alive at most (25 * 0.6), under the cap of 32. The simulation space is left
    // at the component's default, unlike the spray and the smoke.
    charge.rateOverTime = 25.0f;
    charge.startLifetime = {0.4f, 0.6f};
    charge.startSpeed = {0.5f, 1.0f};
    charge.startSize = {0.04f, 0.08f};
    charge.startColour = Palette::coin;
    charge.shape = ParticleEffect::Shape::Sphere;
    charge.radius = 0.4f;
    charge.maxParticles = 32;
    racer.chargeParticles = charge;
}

// A downward diamond on a short stem, over the head.
GameObject& Arrow(Scene& s, Transform& root) {
    GameObject& arrow = s.CreateObject("PlayerArrow", &root);
    arrow.transform().SetLocalPosition({0, 1.35f, 0});
    // A square turned 45 degrees stands on its corner. Half its diagonal is about 0.11, so the
    // point hangs near 1.24, clear of the head, whose top is at 0.99. The stem starts 0.07 above
    // the tip's centre and so overlaps the upper corner without a gap.
    Shapes::Block(s, arrow.transform(), "Tip", Mesh::Box, {0, 0, 0}, {0.16f, 0.16f, 0.04f}, Palette::player)
        .transform()
        .SetLocalEulerAngles({0, 0, 45.0f});
    Shapes::Block(s, arrow.transform(), "Stem", Mesh::Box, {0, 0.16f, 0}, {0.05f, 0.18f, 0.04f}, Palette::player);
    return arrow;
}
}  // namespace

// Components go on the root first, since the figure, effects and arrow are then attached to it or
// stored in its racer component.
GameObject& AddPlayer(Scene& s) {
    GameObject& root = s.CreateObject("Player");
    root.tag = GameTags::playerTag;
    root.transform().SetPosition({TrackLayout::kPlayerLaneX, 0, TrackLayout::kStartZ});

    auto& body = root.AddComponent<Body>();
    // Kinematic and without gravity, so the racer goes where code moves it and the simulation
    // neither pushes nor drops it.
    body.isKinematic = true;
    body.useGravity = false;
    auto& capsule = root.AddComponent<CapsuleCollider>();
    capsule.SetRadius(kCapsuleRadius);
    capsule.SetHeight(kCapsuleHeight);
    // The centre height comes from the racer class's own running value, so the starting capsule
    // cannot drift from it.
    capsule.SetCenter({0, PlayercharcterHolder::kRunCapsuleHeight, 0});

    auto& racer = root.AddComponent<PlayercharcterHolder>();
    auto& loop = root.AddComponent<AudioSource>();
    loop.playOnAwake = false;
    loop.loop = true;
    // The source starts on the run clip, the same one stored as runClip below. The racer holds the
    // other clips beside it.
    loop.clip = GameSounds::Get(GameSounds::kRun);
    racer.loopAudioSource = loop;
    racer.runClip = GameSounds::Get(GameSounds::kRun);
    racer.skateClip = GameSounds::Get(GameSounds::kSkate);
    racer.swimClip = GameSounds::Get(GameSounds::kSwim);
    racer.obstacleJumpClip = GameSounds::Get(GameSounds::kJumpObstacle);
    racer.airJumpClip = GameSounds::Get(GameSounds::kJumpAir);
    racer.gymnasticsJumpClip = GameSounds::Get(GameSounds::kJumpGymnastics);

    GameObject& figure = s.CreateObject("Figure", &root.transform());
    // The outfit must be on the figure before Figure runs, which takes its transform as the parent
    // for every piece.
    auto& outfit = figure.AddComponent<PlayerRefrences>();
    outfit.animator = figure.AddComponent<AnimationController>();
    Figure(s, outfit);
    racer.playerRef = outfit;

    // Effects and arrow hang from the root, not the figure, so animating the figure leaves them in
    // place.
    Effects(s, root.transform(), racer);
    racer.playerArrow = Arrow(s, root.transform());
    return root;
}

}  // namespace medley
