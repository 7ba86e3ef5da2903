#include "game/core/LevelManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/characters/EnemyCharcter.h"
#include "game/ui/StattePressButton.h"

namespace medley {

namespace {
struct LevelRow {
    int fromLevel;
    int tiles, pickFrom, skills;
};
// Rows by first level; a level takes the last row at or below it. Level 1 is the tutorial.
constexpr LevelRow kLevelTable[] = {
    {2, 3, 3, 3},   {3, 4, 3, 3},   {5, 4, 4, 3},   {6, 5, 4, 3},  {9, 6, 4, 3},  {12, 6, 5, 4},
    {20, 6, 6, 4},  {26, 7, 6, 4},  {34, 8, 6, 4},  {46, 9, 6, 4},
};
constexpr int kThreeRacersFromLevel = 12;
constexpr float kThirdLaneFinishX = -0.65f;
constexpr float kLargeButtonSize = 135.0f;

float InverseLerp(float a, float b, float v) { return std::clamp((v - a) / (b - a), 0.0f, 1.0f); }

GroundArea& RootArea(GameObject& clone) {
    // Every area template carries its GroundArea at the root; content tests hold that.
    return *clone.GetComponent<GroundArea>();
}
}  // namespace

void LevelManager::Awake() {
    if (!instance) instance = this;
}

void LevelManager::SpawnTrack(int levelNumber) {
    if (levelNumber <= 1) {
        SpawnTutorialLevel(3);
    } else {
        const LevelRow* row = &kLevelTable[0];
        for (const LevelRow& r : kLevelTable)
            if (levelNumber >= r.fromLevel) row = &r;
        SpawnLevelWithData(row->tiles, row->pickFrom, row->skills, levelNumber >= kThreeRacersFromLevel);
    }
    if (levelNumber >= kThreeRacersFromLevel) {
        enemyCharcter.at(1)->gameObject().SetActive(true);
        is3Players = true;
    }
    CheckToUnlockSkill(levelNumber);
}

GroundArea& LevelManager::PlaceAfter(const Template& area, GroundArea& previous) {
    GameObject& clone = scene().Instantiate(area, &SpwnedRoadHolder->transform());
    clone.transform().SetPosition(previous.endPoint->transform().position());
    return RootArea(clone);
}

void LevelManager::PlaceFinish(GroundArea& previous, bool shiftForThirdLane) {
    GameObject& finish = scene().Instantiate(endLinePrefab, &SpwnedRoadHolder->transform());
    finish.transform().SetPosition(previous.endPoint->transform().position());
    if (shiftForThirdLane) {
        const glm::vec3 local = finish.transform().localPosition();
        finish.transform().SetLocalPosition({kThirdLaneFinishX, local.y, local.z});
    }
    endLinePoint = finish.GetComponent<EndArea>();
}

void LevelManager::SpawnButton(PlayerState state, bool resize) {
    GameObject& clone = scene().Instantiate(GetUIButtonObject(state), &holderUi->transform());
    auto* button = clone.GetComponent<StattePressButton>();
    if (resize) button->ResizeRect(kLargeButtonSize);
    buttons.emplace_back(button);
}

void LevelManager::SpawnLevelWithData(int tileSpawnCount, int skillToPickFrom, int skillsInlevel,
                                      bool activateThirdPos) {
    GroundArea* previous = &RootArea(scene().Instantiate(startLinePrefab, &SpwnedRoadHolder->transform()));
    previous->SetThirdPartState(activateThirdPos);

    std::vector<const AreaTemplate*> templates{&roadPrefabs.at(0)};
    std::vector<PlayerState> states{PlayerState::runningNormal};
    const int skills = std::min(skillsInlevel, skillToPickFrom);
    const int drawRange = std::min(static_cast<int>(roadPrefabs.size()), skillToPickFrom);
    for (int i = 0; i < skills - 1; ++i) {
        int a;
        do a = Random::Range(0, drawRange);
        while (std::find(states.begin(), states.end(), roadPrefabs[static_cast<size_t>(a)].playerState) != states.end());
        templates.push_back(&roadPrefabs[static_cast<size_t>(a)]);
        states.push_back(roadPrefabs[static_cast<size_t>(a)].playerState);
    }

    int previousIndex = 0;
    for (int i = 0; i < tileSpawnCount; ++i) {
        int b;
        do b = Random::Range(0, static_cast<int>(templates.size()));
        while (b == previousIndex);
        previous = &PlaceAfter(templates[static_cast<size_t>(b)]->build, *previous);
        previous->SetThirdPartState(activateThirdPos);
        previousIndex = b;
    }
    PlaceFinish(*previous, activateThirdPos);

    for (const AreaTemplate* t : templates) SpawnButton(t->playerState, skills >= 4);
}

void LevelManager::SpawnTutorialLevel(int spawnCount) {
    GroundArea* previous = &RootArea(scene().Instantiate(startLinePrefab, &SpwnedRoadHolder->transform()));
    int previousIndex = 0;
    for (int i = 0; i < spawnCount; ++i) {
        int b;
        do b = Random::Range(0, 2);
        while (b == previousIndex);
        previous = &PlaceAfter(roadPrefabs.at(static_cast<size_t>(b)).build, *previous);
        previousIndex = b;
    }
    PlaceFinish(*previous, false);
    SpawnButton(roadPrefabs.at(0).playerState, false);
    SpawnButton(roadPrefabs.at(1).playerState, false);
}

void LevelManager::CheckToUnlockSkill(int levelNumber) {
    const float level = static_cast<float>(levelNumber);
    if (levelNumber == 1) {
        unlockSkillWait = true;
        skillToUnlock = PlayerState::swimming;
    } else if (levelNumber >= 2 && levelNumber <= 4) {
        unlockSkillWait = true;
        skillToUnlock = PlayerState::gymnastics;
        unlockSkillLerpValue = InverseLerp(0, 4, level);
    } else if (levelNumber >= 5 && levelNumber <= 11) {
        unlockSkillWait = true;
        skillToUnlock = PlayerState::skateBoard;
        unlockSkillLerpValue = InverseLerp(4, 11, level);
    } else if (levelNumber >= 12 && levelNumber <= 17) {
        unlockSkillWait = true;
        skillToUnlock = PlayerState::jumpingInAir;
        unlockSkillLerpValue = InverseLerp(10, 17, level);
    } else if (levelNumber == 18) {
        unlockSkillWait = true;
    }
}

const Template& LevelManager::GetUIButtonObject(PlayerState state) const {
    switch (state) {
        case PlayerState::jumpingObstacle: return jumpButton;
        case PlayerState::jumpingInAir: return jumpAirButton;
        case PlayerState::swimming: return swimButton;
        case PlayerState::skateBoard: return skateButton;
        case PlayerState::gymnastics: return gymnasticsButton;
        default: return runButton;
    }
}

void LevelManager::StartPlaying(bool showHintValue) {
    // The race itself arrives with the racers; for now the start only marks the race as running.
    showHint = showHintValue;
    isPlaying = true;
}

}  // namespace medley
