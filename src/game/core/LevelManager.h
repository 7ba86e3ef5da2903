#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "game/core/EndArea.h"
#include "game/core/PlayerState.h"

namespace medley {

class EnemyCharcter;
class StattePressButton;

// The race singleton. This half builds each level's track, state buttons and opponents from the
// level number; the race half starts and judges the race.
class LevelManager : public Component {
public:
    // A track area recipe with the state its root area carries, so the builder can choose among
    // templates without cloning them.
    struct AreaTemplate {
        Template build;
        PlayerState playerState = PlayerState::idle;
    };

    static inline Ref<LevelManager> instance;

    // Scene settings. roadPrefabs are in this order: running, hurdles, water, vault, skate, long jump.
    std::vector<AreaTemplate> roadPrefabs;
    Template startLinePrefab;
    Template endLinePrefab;
    Ref<GameObject> SpwnedRoadHolder;
    Ref<GameObject> holderUi;
    Template runButton, swimButton, jumpButton, jumpAirButton, skateButton, gymnasticsButton;
    std::vector<Ref<EnemyCharcter>> enemyCharcter;

    // Set by the builder.
    Ref<EndArea> endLinePoint;
    std::vector<Ref<StattePressButton>> buttons;
    bool is3Players = false;
    bool unlockSkillWait = false;
    float unlockSkillLerpValue = 1.0f;
    PlayerState skillToUnlock = PlayerState::idle;

    // Race state.
    bool isPlaying = false;
    bool showHint = false;

    void Awake() override;

    void SpawnTrack(int levelNumber);
    void StartPlaying(bool showHintValue);

private:
    void SpawnTutorialLevel(int spawnCount);
    void SpawnLevelWithData(int tileSpawnCount, int skillToPickFrom, int skillsInlevel, bool activateThirdPos);
    void CheckToUnlockSkill(int levelNumber);
    const Template& GetUIButtonObject(PlayerState state) const;

    // Clones an area at the far end of the previous one and makes it the previous one.
    GroundArea& PlaceAfter(const Template& area, GroundArea& previous);
    void PlaceFinish(GroundArea& previous, bool shiftForThirdLane);
    void SpawnButton(PlayerState state, bool resize);
};

}  // namespace medley
