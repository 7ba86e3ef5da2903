#pragma once
#include "engine/core/Scene.h"
#include "game/core/PlayerState.h"

namespace medley {

class GroundArea;
class LevelManager;

// Builds a level's track from its number into the race singleton's scene settings: the start, the
// areas drawn from the level's states, the finish, one state button per state, the third racer
// from level 12 and the skill the level announces. It writes what the race reads (the finish,
// the buttons, the three-racer flag and the unlock data) on the LevelManager, where the race
// control and everything else find them.
class TrackBuilder {
public:
    explicit TrackBuilder(LevelManager& level) : level_(level) {}

    void SpawnTrack(int levelNumber);

private:
    void SpawnTutorialLevel(int spawnCount);
    void SpawnLevelWithData(int tileSpawnCount, int skillToPickFrom, int skillsInlevel, bool activateThirdPos);
    void CheckToUnlockSkill(int levelNumber);
    const Template& GetUIButtonObject(PlayerState state) const;

    GroundArea& PlaceStart();
    // Clones an area at the far end of the previous one and makes it the previous one.
    GroundArea& PlaceAfter(const Template& area, GroundArea& previous);
    void PlaceFinish(GroundArea& previous, bool shiftForThirdLane);
    void SpawnButton(PlayerState state, bool resize);

    LevelManager& level_;
};

}  // namespace medley
