/*
 * Checks which tags make a dirt patch raise dust, by moving a tagged body into the patch and
 * looking at the one pooled effect. Each check builds its own small scene, so dust from one tag
 * cannot show up in the next.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/Body.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/content/EffectTemplates.h"
#include "game/content/Shapes.h"
#include "game/core/DirtArea.h"
#include "game/core/MyObjectPool.h"

namespace medley {
namespace {

// Walks a racer-shaped body tagged `tag` through a dirt patch and reports whether dust rose.
bool DustFor(const char* tag) {
    GameObject* racer = nullptr;
    HeadlessRunner runner([&](Scene& s) {
        auto& pool = s.CreateObject("pool").AddComponent<MyObjectPool>();
        pool.pools = {{1, EffectTemplates::Dust(), 1}};
        GameObject& root = s.CreateObject("track");
        Shapes::Volume(s, root.transform(), "dirt", "Untagged", {-1, 0, 4}, {1, 1, 5}).AddComponent<DirtArea>();
        racer = &s.CreateObject("racer");
        racer->tag = tag;
        // Kinematic, so the loop's SetPosition() moves the racer rather than the physics.
        racer->AddComponent<Body>().isKinematic = true;
        racer->AddComponent<CapsuleCollider>();
    });
    // The pool's first child is its dust instance.
    const GameObject& dust = MyObjectPool::instance->transform().GetChild(0)->gameObject();
    // The last step puts the racer at z = 4, the near face of the patch.
    for (int i = 0; i <= 40; ++i) {  // into the patch, while the puff still plays
        racer->transform().SetPosition({0, 0, 0.1f * static_cast<float>(i)});
        runner.Step();
    }
    // Dust must sit at the patch's centre: z = (4 + 5) / 2 = 4.5.
    return dust.activeSelf() && dust.GetComponent<ParticleEffect>()->isPlaying() &&
           dust.transform().position() == glm::vec3(0, 0.5f, 4.5f);
}

TEST(DirtArea, OnlyRacersKickUpDust) {
    EXPECT_TRUE(DustFor("Player"));
    EXPECT_TRUE(DustFor("enemy"));
    EXPECT_FALSE(DustFor("Untagged"));
    EXPECT_FALSE(DustFor("obstacle"));
}

}  // namespace
}  // namespace medley
