/*
 * Builds the racers of a race, the player and up to two opponents, on one shared base. AddRacer
 * makes the root with its body, capsule and racer component; AddPlayer and AddOpponent then hang a
 * RacerFigure on it and store the returned outfit in the racer. The player also gets sounds, the
 * full set of effects and an arrow, while an opponent gets a numbered bib and the swimming spray.
 * What sets one opponent apart comes from the kOpponents table, picked by index.
 */
#include "game/content/RacerContent.h"

#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/Body.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/characters/EnemyCharcter.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/content/AmbientContent.h"
#include "game/content/GameSounds.h"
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
// Both racers start with the capsule where the player's sits out of the water.
constexpr float kCapsuleCentreY = PlayercharcterHolder::kRunCapsuleHeight;

// Where a racer stands and what it is called.
struct Place {
    const char* name;
    const char* tag;
    float laneX;
    bool active;
};

// The root every racer stands on: the body and capsule the volumes see, and its racer component.
template <class Racer>
Racer& AddRacer(Scene& s, const Place& place) {
    // No parent, so each racer is a root of the scene. The active flag is given at creation, so an
    // inactive racer is already inactive when its components are added.
    GameObject& root = s.CreateObject(place.name, nullptr, place.active);
    root.tag = place.tag;
    root.transform().SetPosition({place.laneX, 0, TrackLayout::kStartZ});

    auto& body = root.AddComponent<Body>();
    // Code moves the racers, not the simulation: no forces act on them and they do not fall.
    body.isKinematic = true;
    body.useGravity = false;
    auto& capsule = root.AddComponent<CapsuleCollider>();
    capsule.SetRadius(kCapsuleRadius);
    capsule.SetHeight(kCapsuleHeight);
    capsule.SetCenter({0, kCapsuleCentreY, 0});
    // Added last, when the body and capsule are already on the object. Callers reach the root
    // again through the returned component.
    return root.AddComponent<Racer>();
}

struct OpponentLook {
    float laneX;
    glm::vec4 colour;
    const char* name;
};
// The position in the table is the opponent's index, and its bib number is one more: index 0 is
// "Opponent1" with a 1 on its back. Another opponent needs both a new row and a larger array size;
// the range check in AddOpponent follows by itself.
constexpr std::array<OpponentLook, 2> kOpponents{{
    {TrackLayout::kOpponentLaneX, Palette::opponentA, "Opponent1"},
    {TrackLayout::kThirdLaneX, Palette::opponentB, "Opponent2"},
}};

void Effects(Scene& s, Transform& root, PlayercharcterHolder& racer) {
    ParticleEffect& transition = RacerFigure::Effect(s, root, "TransitionEffect", {0, 0.5f, 0}, false);
    transition.duration = 0.3f;
    transition.rateOverTime = 0.0f;
    // All 20 particles come at once, as the steady rate is zero; the cap of 24 leaves room for one
    // full burst, not two overlapping ones.
    transition.bursts = {{0.0f, 20}};
    transition.startLifetime = {0.3f, 0.5f};
    transition.startSpeed = {1.0f, 2.0f};
    transition.startSize = {0.05f, 0.1f};
    transition.startColour = Palette::board;
    transition.shape = ParticleEffect::Shape::Sphere;
    transition.radius = 0.3f;
    transition.maxParticles = 24;
    racer.transitionEfects = transition;

    // The same spray the opponents get, so a change to it shows on every racer.
    racer.swimmingParticles = RacerFigure::SwimSpray(s, root);

    // Thrown back from the feet, left behind on the track.
    ParticleEffect& smoke = RacerFigure::Effect(s, root, "RunSmoke", {0, 0.05f, -0.1f}, true);
    smoke.transform().SetLocalEulerAngles({0, 180.0f, 0});
    smoke.duration = 1.0f;
    // Around 8 puffs are alive at once (12 * 0.7), half the cap of 16.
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

    ParticleEffect& charge = RacerFigure::Effect(s, root, "ChargeParticles", {0, 0.5f, 0}, true);
    charge.duration = 1.0f;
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
    Shapes::Block(s, arrow.transform(), "Tip", Mesh::Box, {0, 0, 0}, {0.16f, 0.16f, 0.04f}, Palette::player)
        .transform()
        .SetLocalEulerAngles({0, 0, 45.0f});
    Shapes::Block(s, arrow.transform(), "Stem", Mesh::Box, {0, 0.16f, 0}, {0.05f, 0.18f, 0.04f}, Palette::player);
    // Called once the tip and stem are in place, on the holder that carries both.
    AmbientContent::AnimateArrow(arrow);
    return arrow;
}
// A white bib on the back with the racer's number, read from behind (where the camera sits). Built
// on the torso, whose origin is at the hips.
void BackNumber(Scene& s, Transform& torso, int number) {
    // The torso is 0.22 deep, so its back is at -0.11 and the bib sits 0.005 behind it, enough not
    // to be buried in the body.
    constexpr float kBackZ = -0.115f;
    // 0.58 is the height within the whole figure; taking off the hip height turns it into the
    // torso's own space. Being a child of the torso, the bib leans and turns with it.
    const glm::vec3 centre{0, 0.58f - RacerFigure::kHipHeight, kBackZ};
    Shapes::Block(s, torso, "NumberBib", Mesh::Quad, centre, {0.2f, 0.23f, 1.0f}, Palette::board);
    // The -1 faces the digit towards -z, where the podium's digits use +1 for the front. At 0.1 by
    // 0.16 it leaves a white margin of 0.05 at the sides and 0.035 above and below.
    Shapes::Digit(s, torso, number, centre, {0.1f, 0.16f}, -1.0f, Palette::outline);
}

}  // namespace

GameObject& AddPlayer(Scene& s) {
    // The player is always created active, unlike an opponent, whose caller decides.
    auto& racer = AddRacer<PlayercharcterHolder>(
        s, {.name = "Player", .tag = GameTags::playerTag, .laneX = TrackLayout::kPlayerLaneX, .active = true});
    GameObject& root = racer.gameObject();
    auto& loop = root.AddComponent<AudioSource>();
    loop.playOnAwake = false;
    loop.loop = true;
    loop.clip = GameSounds::Get(GameSounds::kRun);
    racer.loopAudioSource = loop;
    racer.runClip = GameSounds::Get(GameSounds::kRun);
    racer.skateClip = GameSounds::Get(GameSounds::kSkate);
    racer.swimClip = GameSounds::Get(GameSounds::kSwim);
    racer.obstacleJumpClip = GameSounds::Get(GameSounds::kJumpObstacle);
    racer.airJumpClip = GameSounds::Get(GameSounds::kJumpAir);
    racer.gymnasticsJumpClip = GameSounds::Get(GameSounds::kJumpGymnastics);

    // No onTorso is given, so the player's back stays without a number. Build returns the outfit
    // that the racer switches gear through.
    racer.playerRef = RacerFigure::Build(
        s, root.transform(), {.colour = Palette::player, .materialPrefix = "Player", .capColour = Palette::water});

    Effects(s, root.transform(), racer);
    racer.playerArrow = Arrow(s, root.transform());
    return root;
}

EnemyCharcter& AddOpponent(Scene& s, int index, bool active) {
    // Any index outside the table, negative ones included, ends on the last row: both -1 and 5
    // become 1, "Opponent2". The call still returns a usable racer and only logs the change, but
    // that racer shares its lane and name with a real second opponent.
    if (index < 0 || index >= static_cast<int>(kOpponents.size())) {
        Log::Debug("AddOpponent: no lane for opponent " + std::to_string(index) + ", placed on the far lane");
        index = static_cast<int>(kOpponents.size()) - 1;
    }
    const OpponentLook& look = kOpponents[static_cast<size_t>(index)];
    auto& racer = AddRacer<EnemyCharcter>(
        s, {.name = look.name, .tag = GameTags::enemyTag, .laneX = look.laneX, .active = active});
    // Worked out after the index is corrected, so the bib agrees with the name and lane actually
    // used.
    const int number = index + 1;
    // Build calls onTorso while dressing the figure and passes the torso's pivot, which is the
    // space BackNumber expects. The number is captured by value.
    racer.playerRef = RacerFigure::Build(s, racer.transform(),
                                         {.colour = look.colour,
                                          .materialPrefix = look.name,
                                          .capColour = look.colour,
                                          .onTorso = [number](Scene& sc, Transform& f) { BackNumber(sc, f, number); }});
    // The only effect set up for an opponent; the smoke, charge and transition effects are made
    // for the player alone.
    racer.swimmingParticles = RacerFigure::SwimSpray(s, racer.transform());
    return racer;
}

}  // namespace medley
