#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/RecordingVibration.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "game/characters/CameraFollow.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/ui/UIManager.h"
#include "GameSceneFixture.h"

namespace medley {

// The game scene with its player, optionally with the race started the way the start button does.
struct PlayerRace : GameSceneFixture {
    // Two seconds: far more than a racer needs to cover the gap PlaceBefore leaves, even crawling.
    static constexpr int kMaxFramesToArea = 120;

    PlayerRace(int levelNumber, std::uint32_t seed, bool start = true) : GameSceneFixture(levelNumber, seed) {
        // The controls stand shown, as the start button leaves them for the race.
        UIManager::instance->inGameHolder->SetActive(true);
        if (start) level().StartPlaying(false);
    }

    // What the HUD shows, as far as these tests watch it.
    bool controlsShown() const { return UIManager::instance->inGameHolder->activeSelf(); }
    bool lossPanelShown() const { return UIManager::instance->lossPanel->activeSelf(); }
    float progressShown() const { return UIManager::instance->progressSlideImage->fillAmount(); }

    PlayercharcterHolder& player() const { return *level().playercharcterHolder; }
    PlayerRefrences& outfit() const { return *player().playerRef; }
    float z() const { return player().transform().position().z; }
    long steps() const { return runner->scene().System<PhysicsWorld>().stepCount(); }
    void Press(PlayerState state) const { level().OnStateButtonPressed(state); }
    bool shaking() const { return CameraFollow::instance->cameraShakeAnim->IsPlaying(); }
    const std::vector<int>& pulses() const { return dynamic_cast<RecordingVibration&>(Platform::vibration()).pulses; }

    // The first placed area that asks for this state.
    GroundArea* Find(PlayerState state) const {
        const auto placed = Placed();
        for (size_t i = 1; i + 1 < placed.size(); ++i)
            if (placed[i]->playerState == state) return placed[i];
        return nullptr;
    }
    // On the player's lane with the capsule's front just short of a world z.
    void PlaceJustBefore(float worldZ) const {
        const glm::vec3 at = player().transform().position();
        player().transform().SetPosition({at.x, at.y, worldZ - 0.25f - 0.05f});
    }
    // Just short of the area's volume.
    void PlaceBefore(const GroundArea& area) const { PlaceJustBefore(area.transform().position().z + 0.1f); }
    // Frames until the racer, moving by itself, is in the area; false when it never gets there.
    bool RunInto(const GroundArea& area) const {
        for (int i = 0; i < kMaxFramesToArea; ++i) {
            runner->Step();
            if (player().groundArea.get() == &area) return true;
        }
        return false;
    }
};

// The first seed whose track on this level holds an area asking for the state.
inline std::uint32_t SeedWith(int levelNumber, PlayerState state) {
    for (std::uint32_t seed = 1; seed < 200; ++seed) {
        GameSceneFixture probe(levelNumber, seed);
        const auto states = probe.AreaStates();
        if (std::find(states.begin(), states.end(), state) != states.end()) return seed;
    }
    ADD_FAILURE() << "no track on level " << levelNumber << " asks for " << ToString(state);
    return 1;
}

}  // namespace medley
