#include "game/content/PodiumContent.h"

#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"
#include "game/content/EffectTemplates.h"
#include "game/content/Palette.h"
#include "game/content/Shapes.h"
#include "game/core/EndResultArea.h"

namespace medley {

namespace {
// Step heights by place.
constexpr float kFirstHeight = 0.9f, kSecondHeight = 0.6f, kThirdHeight = 0.35f;
constexpr float kStepWidth = 1.4f;
}  // namespace

EndResultArea& PodiumContent::Add(Scene& s) {
    GameObject& root = s.CreateObject("EndResultArea", nullptr, false);
    root.transform().SetPosition({14.0f, 0.0f, 0.0f});
    auto& podium = root.AddComponent<EndResultArea>();
    Transform& t = root.transform();

    Shapes::Block(s, t, "floor", PrimitiveMesh::Box, {0, -0.05f, 0}, {8, 0.1f, 6}, Palette::grass);
    GameObject& two = s.CreateObject("firstPodium", &t);
    Shapes::Block(s, two.transform(), "step1", PrimitiveMesh::Box, {-kStepWidth / 2, kFirstHeight / 2, 0},
                  {kStepWidth, kFirstHeight, 1.2f}, Palette::podium);
    Shapes::Block(s, two.transform(), "step2", PrimitiveMesh::Box, {kStepWidth / 2, kSecondHeight / 2, 0},
                  {kStepWidth, kSecondHeight, 1.2f}, Palette::podium);
    GameObject& three = s.CreateObject("secondPodium", &t, false);
    // The three-place podium is the two-place one with the third step on its left.
    Shapes::Block(s, three.transform(), "step1", PrimitiveMesh::Box, {-kStepWidth / 2, kFirstHeight / 2, 0},
                  {kStepWidth, kFirstHeight, 1.2f}, Palette::podium);
    Shapes::Block(s, three.transform(), "step2", PrimitiveMesh::Box, {kStepWidth / 2, kSecondHeight / 2, 0},
                  {kStepWidth, kSecondHeight, 1.2f}, Palette::podium);
    Shapes::Block(s, three.transform(), "step3", PrimitiveMesh::Box, {-kStepWidth * 1.5f, kThirdHeight / 2, 0},
                  {kStepWidth, kThirdHeight, 1.2f}, Palette::podium);
    podium.firstPodium = two;
    podium.secondPodium = three;

    podium.firstPlace = Shapes::Marker(s, t, "firstPlace", {-kStepWidth / 2, kFirstHeight, 0});
    podium.secondPlace = Shapes::Marker(s, t, "secondPlace", {kStepWidth / 2, kSecondHeight, 0});
    podium.thirdPlace = Shapes::Marker(s, t, "thirdPlace", {-kStepWidth * 1.5f, kThirdHeight, 0});

    // In front of the steps looking back along the track, so the racers (who face +z) face the camera.
    GameObject& cam = Shapes::Marker(s, t, "cameraPosition", {0, 2.4f, 5.5f});
    cam.transform().SetLocalEulerAngles({14, 180, 0});
    podium.cameraPosition = cam;
    podium.cameraPosition2 = Shapes::Marker(s, t, "cameraPosition2", {0, 2.8f, 6.5f});

    for (float x : {-2.0f, 2.0f}) {
        GameObject& burst = s.Instantiate(EffectTemplates::Burst(), &t);
        burst.transform().SetLocalPosition({x, 2.0f, 0.5f});
        podium.particles.emplace_back(burst.GetComponent<ParticleEffect>());
    }
    return podium;
}

}  // namespace medley
