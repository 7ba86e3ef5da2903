#pragma once
#include <memory>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/platform/Platform.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Storage.h"
#include "game/content/GameScene.h"
#include "game/core/GroundArea.h"
#include "game/core/LevelManager.h"
#include "game/effects/EmojiParticles_Manager.h"

namespace medley {

// The real game scene on a fresh in-memory store, built for one level and one seed. An ad network
// given here serves the scene from its first frame; it must outlive the fixture.
class GameSceneFixture {
public:
    explicit GameSceneFixture(int level, std::uint32_t seed = 1, SceneSettings settings = {},
                              AdNetwork* ads = nullptr) {
        Platform::Reset();
        Platform::UseAdNetwork(ads);
        store.SetInt("LevelSaveID", level);
        Storage::Use(&store);
        Random::Seed(seed);
        runner = std::make_unique<HeadlessRunner>([settings](Scene& s) { GameScene::Build(s, settings); });
        runner->Step();  // the first frame builds the track
        // Every burst the scene's emoji effects start from here on.
        if (EmojiParticles_Manager* emoji = EmojiParticles_Manager::instance.get()) {
            for (const Ref<ParticleEffect>& fx : emoji->goodEmojiParticles) fx->onPlay.AddListener([this] { ++goodBursts; });
            for (const Ref<ParticleEffect>& fx : emoji->badEmojiParticles) fx->onPlay.AddListener([this] { ++badBursts; });
        }
    }
    ~GameSceneFixture() {
        runner.reset();
        Platform::UseAdNetwork(nullptr);
        Storage::Use(nullptr);
    }

    LevelManager& level() const { return *LevelManager::instance; }

    // The placed areas in track order, start and finish included.
    std::vector<GroundArea*> Placed() const {
        std::vector<GroundArea*> out;
        for (Transform* t : level().SpwnedRoadHolder->transform().children())
            out.push_back(t->gameObject().GetComponent<GroundArea>());
        return out;
    }
    // The states of the areas between start and finish.
    std::vector<PlayerState> AreaStates() const {
        std::vector<PlayerState> out;
        const auto placed = Placed();
        for (size_t i = 1; i + 1 < placed.size(); ++i) out.push_back(placed[i]->playerState);
        return out;
    }

    MemoryStore store;
    std::unique_ptr<HeadlessRunner> runner;
    int goodBursts = 0;
    int badBursts = 0;
};

}  // namespace medley
