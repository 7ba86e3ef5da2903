#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleEffect.h"
#include "game/characters/RacerBody.h"
#include "game/core/GroundArea.h"
#include "game/core/PlayerState.h"

namespace medley {

// The player's racer: runs it along the track at its state's speed, switches its state when the
// race control asks, judges each switch against the area it is in and reports progress; jumps in
// the jump zones, trips on barriers, dies in death volumes and walks the bonus points after the
// finish line. The body it runs in, with the moves it shares with the opponents, is RacerBody's.
class PlayercharcterHolder : public RacerBody {
public:
    PlayercharcterHolder() : RacerBody(RacerKind::player, "PlayercharcterHolder", kRunCapsuleHeight) {}

    // Scene settings.
    float slowDownspeed = 1.0f;
    float timeTochange = 0.5f;  // grace period after entering an area

    float currentChangeTime = 0.0f;
    bool waitingChange = false;

    Ref<ParticleEffect> transitionEfects;
    Ref<ParticleEffect> runSmokeParticles;
    Ref<ParticleEffect> chargeParticles;
    Ref<GameObject> playerArrow;
    Ref<AudioSource> loopAudioSource;
    std::shared_ptr<const AudioClip> runClip, skateClip, swimClip;
    std::shared_ptr<const AudioClip> obstacleJumpClip, airJumpClip, gymnasticsJumpClip;

    // Run time.
    PlayerState areaEntered = PlayerState::runningNormal;
    bool slowDown = false;
    Ref<GroundArea> groundArea;
    bool showHint = false;
    // The trigger object of the last area that gave a hint.
    Ref<GameObject> lastHintObject;
    int firstInputdone = 0;

    static constexpr float kRunCapsuleHeight = 0.485f;

    void Update() override;

    void StartMoving(Transform& endLinePoint, GroundArea& startArea);

    void GotoNormalRunning();
    void GoToJumpOverBarrier();
    void GoToAirJump();
    void GoToSwimmnigState();
    void GotoSkateBoard();
    void GoToGymnasticsState();
    void DisableCurrentState();

    void LevelLossed();
    void PlayChargePArticles();
    void StopChargeParticles();
    void ActivateShowint() { showHint = true; }
    void SetAudiosourcevolume(float value);

protected:
    std::string RacerName() const override { return "player"; }
    float ForwardSpeed() const override { return slowDown ? slowDownspeed : runSpeed; }
    void ReportProgress(float progress) override;
    void BeforeAreaEntry(GameObject& volume) override;
    void OnAreaEntered(GroundArea& area) override;
    // Only the zone's own state jumps; in any other the racer runs through.
    const JumpMove* JumpAt(const JumpArea_Collider& zone) const override;
    void OnDeathVolume() override;
    void OnEndLine() override { EndLineReached(); }
    void OnBarrier() override;
    void OnTakeOff(const JumpMove& move) override;
    void OnLeftGround(const JumpMove& move) override;
    void OnLanded() override;

private:
    void CheckCorrectState();
    // Every state switch goes through here, so the event feed sees each one.
    void SwitchState(PlayerState state);
    // The loop sound a state plays; null for none.
    const std::shared_ptr<const AudioClip>* LoopClip(const StateLook& look) const;
    void EnterArea(GroundArea& area);
    void EndLineReached();
    void JumpLoss();

    Sequence WalkBonusPoints(std::vector<glm::vec3> points);

    void PlayLoop(const std::shared_ptr<const AudioClip>& clip);
};

}  // namespace medley
