#include "game/content/PodiumContent.h"

#include <algorithm>
#include <string>

#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"
#include "game/content/AmbientContent.h"
#include "game/content/EffectTemplates.h"
#include "game/content/Palette.h"
#include "game/content/Shapes.h"
#include "game/content/StadiumContent.h"
#include "game/core/EndResultArea.h"
#include "game/effects/LerpMatColor.h"

namespace medley {

namespace {
// Step heights by place.
constexpr float kFirstHeight = 0.9f, kSecondHeight = 0.6f, kThirdHeight = 0.35f;
constexpr float kStepWidth = 1.4f;
constexpr float kStepDepth = 1.2f;

// A white step with its place on the face the camera sees (the racers face +z, towards it).
void Step(Scene& s, Transform& podium, int place, float x, float height) {
    // The steps fade in from clear as the podium comes up.
    Shapes::Block(s, podium, "step" + std::to_string(place), PrimitiveMesh::Box, {x, height / 2, 0},
                  {kStepWidth, height, kStepDepth}, Palette::podium)
        .AddComponent<LerpMatColor>();
    const float digit = std::min(0.42f, height * 0.65f);
    // Written as the bibs' numbers are, in the same pen.
    Shapes::PenDigit(s, podium, place, {x, height / 2, kStepDepth / 2}, {digit * 0.6f, digit}, digit * 0.19f, 1.0f,
                     Palette::outline);
}
}  // namespace

EndResultArea& PodiumContent::Add(Scene& s) {
    GameObject& root = s.CreateObject("EndResultArea", nullptr, false);
    root.transform().SetPosition({14.0f, 0.0f, 0.0f});
    auto& podium = root.AddComponent<EndResultArea>();
    Transform& t = root.transform();

    // The podium stands on the field in front of a full stand; the floor reaches the podium
    // camera's view to its lower edge.
    StadiumContent::AddPodiumSurround(s, t, -2.2f);
    GameObject& two = s.CreateObject("firstPodium", &t);
    Step(s, two.transform(), 1, -kStepWidth / 2, kFirstHeight);
    Step(s, two.transform(), 2, kStepWidth / 2, kSecondHeight);
    GameObject& three = s.CreateObject("secondPodium", &t, false);
    // The three-place podium is the two-place one with the third step on its left.
    Step(s, three.transform(), 1, -kStepWidth / 2, kFirstHeight);
    Step(s, three.transform(), 2, kStepWidth / 2, kSecondHeight);
    Step(s, three.transform(), 3, -kStepWidth * 1.5f, kThirdHeight);
    podium.firstPodium = two;
    podium.secondPodium = three;

    podium.firstPlace = Shapes::Marker(s, t, "firstPlace", {-kStepWidth / 2, kFirstHeight, 0});
    // Round the head of the winner, who stands there half as tall again.
    AmbientContent::AddWinnerHalo(s, t, {-kStepWidth / 2, kFirstHeight + 1.6f, 0});
    podium.secondPlace = Shapes::Marker(s, t, "secondPlace", {kStepWidth / 2, kSecondHeight, 0});
    podium.thirdPlace = Shapes::Marker(s, t, "thirdPlace", {-kStepWidth * 1.5f, kThirdHeight, 0});

    // In front of the steps looking back along the track, so the racers (who face +z) face the camera.
    GameObject& cam = Shapes::Marker(s, t, "cameraPosition", {0, 2.4f, 5.5f});
    cam.transform().SetLocalEulerAngles({14, 180, 0});
    podium.cameraPosition = cam;
    // Over the middle of the three steps (the third is on the first's far side), back far enough for all.
    podium.cameraPosition2 = Shapes::Marker(s, t, "cameraPosition2", {-kStepWidth / 2, 2.9f, 7.0f});

    for (float x : {-2.0f, 2.0f}) {
        GameObject& burst = s.Instantiate(EffectTemplates::Burst(), &t);
        burst.transform().SetLocalPosition({x, 2.0f, 0.5f});
        podium.particles.emplace_back(burst.GetComponent<ParticleEffect>());
    }
    return podium;
}

}  // namespace medley
