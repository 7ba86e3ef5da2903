#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace medley;

constexpr int kVolumes = 300;
constexpr float kTrackLength = 600.0f;

// One physics step of three racers running down a track of 300 trigger volumes, each a child of
// its area's root and a little longer than its 2-unit slot, so neighbours overlap as areas that
// meet do and the sweep meets every static neighbour pair each step.
void BM_StepThreeRacersAmong300Volumes(benchmark::State& state) {
    std::vector<Body*> racers;
    HeadlessRunner runner([&](Scene& s) {
        for (int i = 0; i < kVolumes; ++i) {
            GameObject& area = s.CreateObject("area" + std::to_string(i));
            area.transform().SetPosition({0.0f, 0.0f, 2.0f * static_cast<float>(i)});
            GameObject& volume = s.CreateObject("trigger", &area.transform());
            volume.tag = "area";
            volume.transform().SetLocalPosition({0.0f, 1.0f, 1.0f});
            auto& box = volume.AddComponent<BoxCollider>();
            box.isTrigger = true;
            box.SetSize({6.0f, 2.0f, 2.2f});
        }
        for (int lane = 0; lane < 3; ++lane) {
            GameObject& racer = s.CreateObject("racer");
            racer.transform().SetPosition({1.5f * static_cast<float>(lane - 1), 0.0f, 0.3f * static_cast<float>(lane)});
            auto& body = racer.AddComponent<Body>();
            body.isKinematic = true;
            auto& capsule = racer.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.3f);
            capsule.SetHeight(1.0f);
            capsule.SetCenter({0.0f, 0.485f, 0.0f});
            racers.push_back(&body);
        }
    });
    runner.Step(3);
    PhysicsWorld& world = runner.scene().System<PhysicsWorld>();
    for (auto _ : state) {
        for (Body* body : racers) {
            glm::vec3 p = body->position() + glm::vec3(0.0f, 0.0f, 0.04f);
            if (p.z > kTrackLength) p.z = 0.0f;
            body->MovePosition(p);
        }
        world.AfterFixedUpdate();
    }
    state.counters["overlaps"] = world.overlapCount();
}
BENCHMARK(BM_StepThreeRacersAmong300Volumes);

}  // namespace
