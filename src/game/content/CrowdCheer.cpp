#include "game/content/CrowdCheer.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gfx/CrowdStand.h"
#include "engine/gfx/ScenerySystem.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/core/EndArea.h"
#include "game/core/LevelManager.h"

namespace medley {

void CrowdCheer::Update() {
    const LevelManager* level = LevelManager::instance.get();
    if (!level) return;
    if (level->isPlaying) raceSeen_ = true;
    // The race is over and the player stands beyond the line: only the winner gets there first,
    // for a loser stops where the race ended.
    if (!cheering_ && raceSeen_ && !level->isPlaying && level->playercharcterHolder && level->endLinePoint &&
        level->endLinePoint->endTrackMarker) {
        const float line = level->endLinePoint->endTrackMarker->transform().position().z;
        cheering_ = level->playercharcterHolder->transform().position().z >= line;
    }
    if (!cheering_) return;
    cheer_ = std::min(1.0f, cheer_ + Time::deltaTime() / std::max(riseSeconds, 0.01f));
    // Every frame: a stand that wakes later (the podium's) joins in.
    if (const ScenerySystem* scenery = scene().FindSystem<ScenerySystem>())
        for (CrowdStand* stand : scenery->crowds()) stand->cheer = cheer_;
}

}  // namespace medley
