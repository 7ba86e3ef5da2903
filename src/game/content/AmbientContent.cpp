#include "game/content/AmbientContent.h"

#include <cmath>
#include <string>

#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/SkyMaterial.h"
#include "engine/physics/Body.h"
#include "game/content/HorizonFog.h"
#include "game/content/Palette.h"
#include "game/content/Shapes.h"
#include "game/effects/BillBoard.h"
#include "game/effects/DisableAfter.h"
#include "game/effects/FloatBoat.h"
#include "game/effects/RandomMesh.h"
#include "game/effects/RandomMaterial.h"
#include "game/effects/Rotate.h"
#include "game/effects/RotateAround.h"
#include "game/effects/SinWaveMovment.h"
#include "game/effects/SkyBoxChanger.h"

namespace medley {

namespace {
glm::vec3 Rgb(unsigned hex) { return glm::vec3(Palette::Rgb(hex)); }

// All bright and clear, blue at the top of the race view: the race must read the same under
// every one, and the stands and flags stand out against each.
std::vector<SkyMaterial> Skies() {
    // Under the horizon the stadium's floor shows; it stays one grey.
    const glm::vec3 kBelow = Rgb(0x737373);
    return {
        {.name = "noon", .topColor = glm::vec3(Palette::skyTop), .horizonColor = glm::vec3(Palette::skyHorizon),
         .bottomColor = kBelow},
        {.name = "morning", .topColor = Rgb(0x7FB2E6), .horizonColor = Rgb(0xC8DCF5), .bottomColor = kBelow},
        {.name = "deep", .topColor = Rgb(0x2F6DC0), .horizonColor = Rgb(0xC4DEF2), .bottomColor = kBelow},
        {.name = "breeze", .topColor = Rgb(0x4FA8D8), .horizonColor = Rgb(0xBEEAF0), .bottomColor = kBelow},
    };
}

// Flag colours from the palette that stand apart from the track, the sky and the stands.
std::vector<Material> FlagColours() {
    std::vector<Material> out;
    for (const glm::vec4& c : {Palette::player, Palette::opponentA, Palette::opponentB, Palette::coin, Palette::laneLine})
        out.push_back({.name = "flag", .color = c});
    return out;
}

constexpr float kBuoySize = 0.34f;
// Where a buoy's ball rides, in world height: the track lies at 0 and so does a pool's surface.
constexpr float kBuoyWaterLevel = 0.1f;
// Per-frame rise at the crest: the swell lifts a ball 5 to 10 cm over its rest (the slower, the
// higher) and back, so the ball rests a little low on its body.
constexpr float kBuoySwell = 0.0004f;
constexpr float kBuoySwellMiddle = 0.04f;
}  // namespace

void AmbientContent::AddSky(Scene& s) {
    GameObject& sky = s.CreateObject("Sky");
    sky.AddComponent<SkyBoxChanger>().skyboxMats = Skies();
    // After the picker, so it takes the picked sky's horizon.
    sky.AddComponent<HorizonFog>();
}

void AmbientContent::AnimateArrow(GameObject& arrow) {
    arrow.AddComponent<Rotate>().speed = 120.0f;
    arrow.AddComponent<SinWaveMovment>().magnitude = 0.0006f;
}

void AmbientContent::AddBuoys(Scene& s, Transform& area, float lineX, int count, float poolStart, float poolLength) {
    for (int i = 0; i < count; ++i) {
        const float along = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        GameObject& buoy = s.CreateObject("buoy", &area);
        // Dropped from a little above the surface, each from its own height, so they land and
        // bounce out of step.
        buoy.transform().SetLocalPosition({lineX, kBuoyWaterLevel + 0.15f + 0.1f * static_cast<float>(i % 3),
                                           poolStart + poolLength * along});
        buoy.AddComponent<Body>();
        auto& floater = buoy.AddComponent<FloatBoat>();
        floater.waterLevel = kBuoyWaterLevel;
        floater.floatHeight = 0.3f;
        floater.bounceDamp = 0.12f;
        GameObject& ball = Shapes::Block(s, buoy.transform(), "buoyBall", PrimitiveMesh::Sphere, {0, -kBuoySwellMiddle, 0},
                                         glm::vec3(kBuoySize), Palette::laneLine);
        // White below, vermilion above: seen against the blue from the racers' view.
        ball.GetComponent<MeshRenderer>()->SetMaterials(
            {Material{.name = "buoyLow", .color = Palette::laneLine}, Material{.name = "buoyHigh", .color = Palette::track}});
        ball.AddComponent<SinWaveMovment>().magnitude = kBuoySwell;
        // Round floats, some with a taller marker among them.
        ball.AddComponent<RandomMesh>().meshes = {PrimitiveMesh::Sphere, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule};
    }
}

void AmbientContent::AddFlag(Scene& s, Transform& parent, const glm::vec3& foot) {
    constexpr float kPole = 2.2f;
    Shapes::Block(s, parent, "flagPole", PrimitiveMesh::Cylinder, foot + glm::vec3(0, kPole / 2, 0),
                  {0.06f, kPole / 2, 0.06f}, Palette::podium);
    GameObject& turn = s.CreateObject("flag", &parent);
    turn.transform().SetLocalPosition(foot + glm::vec3(0, kPole - 0.25f, 0));
    turn.AddComponent<BillBoard>();
    // A thin slab rather than a quad: seen from either side as it turns.
    GameObject& cloth = Shapes::Block(s, turn.transform(), "flagCloth", PrimitiveMesh::Box, {0.32f, 0, 0},
                                      {0.6f, 0.4f, 0.02f}, Palette::player);
    cloth.AddComponent<RandomMaterial>().materials = FlagColours();
}

void AmbientContent::AddWinnerHalo(Scene& s, Transform& podium, const glm::vec3& over) {
    // Under the podium, which is switched on only for the result: it costs nothing in the race.
    GameObject& halo = s.CreateObject("winnerHalo", &podium);
    halo.transform().SetLocalPosition(over);
    halo.AddComponent<DisableAfter>();
    constexpr int kCoins = 3;
    constexpr float kRadius = 0.55f;
    for (int i = 0; i < kCoins; ++i) {
        const float a = glm::radians(360.0f * static_cast<float>(i) / kCoins);
        GameObject& coin = s.CreateObject("haloCoin", &halo.transform());
        coin.transform().SetLocalPosition({kRadius * std::sin(a), 0.0f, kRadius * std::cos(a)});
        auto& circle = coin.AddComponent<RotateAround>();
        circle.target = halo;
        circle.speed = 2.0f;
        coin.AddComponent<Rotate>().speed = 240.0f;
        // A disc stood on its edge, so the spin about the upright shows its face and its rim.
        Shapes::Block(s, coin.transform(), "haloCoinFace", PrimitiveMesh::Cylinder, {0, 0, 0}, {0.3f, 0.02f, 0.3f},
                      Palette::coin)
            .transform()
            .SetLocalEulerAngles({90.0f, 0, 0});
    }
}

}  // namespace medley
