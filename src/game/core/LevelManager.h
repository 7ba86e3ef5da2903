#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "game/core/EndArea.h"
#include "game/core/PlayerState.h"

namespace medley {

class AudioSource;
class EndResultArea;
class EnemyCharcter;
class PlayercharcterHolder;
class StattePressButton;
class TutorialManager;

// The race singleton: starts the race, keeps the bonus multiplier, decides the outcome and runs the
// podium. It holds the track's scene settings and what the builder sets; the building itself, of
// each level's track, state buttons and opponents from the level number, is TrackBuilder's.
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

    // Race scene settings.
    Ref<PlayercharcterHolder> playercharcterHolder;
    Ref<GroundArea> startArea;
    glm::vec2 multiplyRange{1.0f, 5.0f};  // y is the highest multiplier; x is unused
    Ref<EndResultArea> endResultArea;
    Ref<GameObject> directionalLightTrans;
    Ref<TutorialManager> tutorialManager;
    Ref<AudioSource> stadiumBgSounds;

    // Race state.
    bool isPlaying = false;
    int currentMultiply = 1;
    bool showHint = false;
    // Written by the shop when an upgrade is bought; the race itself does not read them.
    int runSpeedLevel = 1, swimSpeedLevel = 1, jumpSpeedLevel = 1, jumpAirSpeedLevel = 1, skateSpeedLevel = 1,
        gymnasticSpeedLevel = 1;

    void Awake() override;

    // Builds the level's track (see TrackBuilder).
    void SpawnTrack(int levelNumber);

    void StartPlaying(bool showHintValue);
    void OnStateButtonPressed(PlayerState value);
    void ActivateFirstButton();
    void ActivateSelectedButton(int value);
    void StopPlaying() { isPlaying = false; }
    void OnGoodAction();
    void OnBadAction();
    std::vector<glm::vec3> GetWalkablePoints() const;
    void LevelCompleted();
    void LevelLossed(bool showLoss);
    void WaitToShowLoss(float waitTime);
    void GotoEndResultArea();
    void ChangePlayerAudioVolume(float value);
    void SetMaxMultiplier(int value);

    // The placed areas between the start and the finish, in track order.
    std::vector<GroundArea*> TrackAreas() const;
    // The area's place among TrackAreas(); -1 for the start, the finish and anything off the track.
    int AreaIndex(const GroundArea& area) const;

private:
    // Calls visit(area) for each placed area in track order until it returns false.
    template <class Visit>
    void VisitTrackAreas(Visit&& visit) const;
    void EmitResult(const char* outcome) const;
    Sequence WaittoShowlose(float waitTime);
    Sequence ShowEndResultAreaPlayerWin();
    Sequence ShowEndResultAreaPlayerLoss();
    // Podium steps both sequences share.
    void PlaceOnPodium(Transform& first, Transform& second, Transform& third);
    void ShowPodiumView();
};

}  // namespace medley
