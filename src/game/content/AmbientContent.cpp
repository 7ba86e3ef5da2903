#include "game/content/AmbientContent.h"

#include <string>

#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/SkyMaterial.h"
#include "engine/physics/Body.h"
#include "game/content/Palette.h"
#include "game/content/Shapes.h"
#include "game/effects/BillBoard.h"
#include "game/effects/FloatBoat.h"
#include "game/effects/RandomMaterial.h"
#include "game/effects/Rotate.h"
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
constexpr float kBuoyWaterLevel = 0.04f;
// Per-frame rise at the crest: about 6 cm up and down over the slow swell.
constexpr float kBuoySwell = 0.0004f;
}  // namespace

void AmbientContent::AddSky(Scene& s) { s.CreateObject("Sky").AddComponent<SkyBoxChanger>().skyboxMats = Skies(); }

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
        floater.bounceDamp = 0.04f;
        GameObject& ball = Shapes::Block(s, buoy.transform(), "buoyBall", PrimitiveMesh::Sphere, {0, 0, 0},
                                         glm::vec3(kBuoySize), Palette::laneLine);
        // White below, vermilion above: seen against the blue from the racers' view.
        ball.GetComponent<MeshRenderer>()->SetMaterials(
            {Material{.name = "buoyLow", .color = Palette::laneLine}, Material{.name = "buoyHigh", .color = Palette::track}});
        ball.AddComponent<SinWaveMovment>().magnitude = kBuoySwell;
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
                                      {0.6f, 0.4f, 0.02f}, Palette::track);
    cloth.AddComponent<RandomMaterial>().materials = FlagColours();
}

}  // namespace medley
