/*
 * Turns a level number into areas laid end to end with the buttons to match, and leaves the
 * results on the LevelManager. SpawnTrack takes either the tutorial or a table row. Both paths
 * place the start first, then the areas, then the finish, because each piece takes its position
 * from the endPoint of the one before it. Buttons come last and follow the states chosen for the
 * level, not the areas that were actually placed.
 */
#include "game/core/TrackBuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "game/characters/EnemyCharcter.h"
#include "game/core/EndArea.h"
#include "game/core/GroundArea.h"
#include "game/core/LevelManager.h"
#include "game/ui/StattePressButton.h"

namespace medley {

namespace {
// tiles counts the areas between start and finish, pickFrom limits the draw to that many leading
// entries of roadPrefabs, and skills is the number of different states, running included.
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

// The share of the way from a to b at which v lies, held to 0..1. a and b must differ, as their
// difference is the divisor.
float InverseLerp(float a, float b, float v) { return std::clamp((v - a) / (b - a), 0.0f, 1.0f); }

GroundArea& RootArea(GameObject& clone) {
    // Every area template carries its GroundArea at the root; content tests hold that.
    return *clone.GetComponent<GroundArea>();
}
}  // namespace

void TrackBuilder::SpawnTrack(int levelNumber) {
    if (levelNumber <= 1) {
        SpawnTutorialLevel(3);
    } else {
        const LevelRow* row = &kLevelTable[0];
        // Relies on the rows being sorted by fromLevel, since the last match wins. Level 7 matches
        // the rows for 2, 3, 5 and 6 and keeps the last: 5 tiles, picked from 4 prefabs, with 3
        // skills.
        for (const LevelRow& r : kLevelTable)
            if (levelNumber >= r.fromLevel) row = &r;
        SpawnLevelWithData(row->tiles, row->pickFrom, row->skills, levelNumber >= kThreeRacersFromLevel);
    }
    if (levelNumber >= kThreeRacersFromLevel) {
        // The third racer is the second entry of enemyCharcter; at() throws if the scene lists
        // fewer than two.
        level_.enemyCharcter.at(1)->gameObject().SetActive(true);
        level_.is3Players = true;
    }
    CheckToUnlockSkill(levelNumber);
}

GroundArea& TrackBuilder::PlaceAfter(const Template& area, GroundArea& previous) {
    GameObject& clone = level_.scene().Instantiate(area, &level_.SpwnedRoadHolder->transform());
    clone.transform().SetPosition(previous.endPoint->transform().position());
    return RootArea(clone);
}

void TrackBuilder::PlaceFinish(GroundArea& previous, bool shiftForThirdLane) {
    GameObject& finish = level_.scene().Instantiate(level_.endLinePrefab, &level_.SpwnedRoadHolder->transform());
    finish.transform().SetPosition(previous.endPoint->transform().position());
    // The world position comes first, then only the local x is replaced, so the finish keeps its
    // distance along the track while it moves sideways within the holder.
    if (shiftForThirdLane) {
        const glm::vec3 local = finish.transform().localPosition();
        finish.transform().SetLocalPosition({kThirdLaneFinishX, local.y, local.z});
    }
    level_.endLinePoint = finish.GetComponent<EndArea>();
}

// Buttons are added in call order, so running, the first template, comes first in the list.
void TrackBuilder::SpawnButton(PlayerState state, bool resize) {
    GameObject& clone = level_.scene().Instantiate(GetUIButtonObject(state), &level_.holderUi->transform());
    auto* button = clone.GetComponent<StattePressButton>();
    if (resize) button->ResizeRect(kLargeButtonSize);
    level_.buttons.emplace_back(button);
}

GroundArea& TrackBuilder::PlaceStart() {
    GroundArea& start =
        RootArea(level_.scene().Instantiate(level_.startLinePrefab, &level_.SpwnedRoadHolder->transform()));
    // The racers stand on the placed start unless the scene names another area.
    if (!level_.startArea) level_.startArea = &start;
    return start;
}

void TrackBuilder::SpawnLevelWithData(int tileSpawnCount, int skillToPickFrom, int skillsInlevel,
                                      bool activateThirdPos) {
    GroundArea* previous = &PlaceStart();
    previous->SetThirdPartState(activateThirdPos);

    // Running is always among the level's states and is not drawn. templates and states grow
    // together, so an index means the same entry in both.
    std::vector<const LevelManager::AreaTemplate*> templates{&level_.roadPrefabs.at(0)};
    std::vector<PlayerState> states{PlayerState::runningNormal};
    // There cannot be more states than prefabs to pick from; without this cap the draw below would
    // never find enough of them.
    const int skills = std::min(skillsInlevel, skillToPickFrom);
    const int drawRange = std::min(static_cast<int>(level_.roadPrefabs.size()), skillToPickFrom);
    for (int i = 0; i < skills - 1; ++i) {
        int a;
        // Draws again until the state is new, comparing states rather than indices because two
        // prefabs may share one. The first drawRange prefabs must therefore offer at least skills
        // - 1 states besides running, or the loop does not end. For level 12 that is three more
        // states from the first five prefabs.
        do a = Random::Range(0, drawRange);
        while (std::find(states.begin(), states.end(), level_.roadPrefabs[static_cast<size_t>(a)].playerState) !=
               states.end());
        templates.push_back(&level_.roadPrefabs[static_cast<size_t>(a)]);
        states.push_back(level_.roadPrefabs[static_cast<size_t>(a)].playerState);
    }

    // Starting at 0 treats the start as a running area, so the first area after it is never the
    // running template.
    int previousIndex = 0;
    for (int i = 0; i < tileSpawnCount; ++i) {
        int b;
        // No template follows itself, so each new area asks for another button. This needs at
        // least two templates, or the loop cannot end.
        do b = Random::Range(0, static_cast<int>(templates.size()));
        while (b == previousIndex);
        previous = &PlaceAfter(templates[static_cast<size_t>(b)]->build, *previous);
        previous->SetThirdPartState(activateThirdPos);
        previousIndex = b;
    }
    PlaceFinish(*previous, activateThirdPos);

    // A drawn state gets its button even if no area of it was placed. The buttons are resized once
    // a level has four states, which the table gives from level 12.
    for (const LevelManager::AreaTemplate* t : templates) SpawnButton(t->playerState, skills >= 4);
}

void TrackBuilder::SpawnTutorialLevel(int spawnCount) {
    GroundArea* previous = &PlaceStart();
    int previousIndex = 0;
    for (int i = 0; i < spawnCount; ++i) {
        int b;
        // Only the first two prefabs are used, and each must differ from the one before. With
        // previousIndex starting at 0, three areas come out as 1, 0, 1.
        do b = Random::Range(0, 2);
        while (b == previousIndex);
        previous = &PlaceAfter(level_.roadPrefabs.at(static_cast<size_t>(b)).build, *previous);
        previousIndex = b;
    }
    PlaceFinish(*previous, false);
    SpawnButton(level_.roadPrefabs.at(0).playerState, false);
    SpawnButton(level_.roadPrefabs.at(1).playerState, false);
}

// Sets which skill is announced and how far the progress towards it has come. Each band ends at 1:
// levels 2, 3 and 4 give 0.5, 0.75 and 1, and level 5 starts the next at (5 - 4) / (11 - 4), about
// 0.14. Level 1 sets no progress value, level 18 sets only the wait flag, and later levels change
// nothing.
void TrackBuilder::CheckToUnlockSkill(int levelNumber) {
    const float level = static_cast<float>(levelNumber);
    if (levelNumber == 1) {
        level_.unlockSkillWait = true;
        level_.skillToUnlock = PlayerState::swimming;
    } else if (levelNumber >= 2 && levelNumber <= 4) {
        level_.unlockSkillWait = true;
        level_.skillToUnlock = PlayerState::gymnastics;
        level_.unlockSkillLerpValue = InverseLerp(0, 4, level);
    } else if (levelNumber >= 5 && levelNumber <= 11) {
        level_.unlockSkillWait = true;
        level_.skillToUnlock = PlayerState::skateBoard;
        level_.unlockSkillLerpValue = InverseLerp(4, 11, level);
    } else if (levelNumber >= 12 && levelNumber <= 17) {
        level_.unlockSkillWait = true;
        level_.skillToUnlock = PlayerState::jumpingInAir;
        level_.unlockSkillLerpValue = InverseLerp(10, 17, level);
    } else if (levelNumber == 18) {
        level_.unlockSkillWait = true;
    }
}

// Idle and endLine have no button of their own and get the run button, as running does.
const Template& TrackBuilder::GetUIButtonObject(PlayerState state) const {
    switch (state) {
        case PlayerState::jumpingObstacle: return level_.jumpButton;
        case PlayerState::jumpingInAir: return level_.jumpAirButton;
        case PlayerState::swimming: return level_.swimButton;
        case PlayerState::skateBoard: return level_.skateButton;
        case PlayerState::gymnastics: return level_.gymnasticsButton;
        default: return level_.runButton;
    }
}

}  // namespace medley
