#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/characters/RacerBody.h"
#include "game/core/PlayerState.h"

namespace medley {

class GroundArea;

// A computer racer. It always takes the state each area asks for and jumps every zone it meets,
// so it has no judgement, slow-down or bonus; its running speed carries a small offset of its own.
// The body it runs in, with the moves it shares with the player's racer, is RacerBody's.
class EnemyCharcter : public RacerBody {
public:
    EnemyCharcter() : RacerBody(RacerKind::opponent, "EnemyCharcter", kRunCapsuleHeight) {}

    // An opponent left inactive never runs its first frame and so ignores the race's calls.
    bool startCalled = false;

    static constexpr float kSpeedOffsetMin = -0.1f;
    static constexpr float kSpeedOffsetMax = 0.12f;
    static constexpr float kRunCapsuleHeight = 0.51f;

    void Start() override;

    void StartMoving(Transform& endLinePoint, GroundArea& startArea);

    void GotoNormalRunning();
    void GoToJumpOverBarrier();
    void GoToAirJump();
    void GoToSwimmnigState();
    void GotoSkateBoard();
    void GoToGymnasticsState();

    void LossAnim();
    void DisableStateGoRunning();

protected:
    // "opponent<i>" by the racer's place in the race control's list.
    std::string RacerName() const override;
    void ReportProgress(float progress) override;
    void OnAreaEntered(GroundArea& area) override;
    // The zone's own jump type, whatever the racer's state.
    const JumpMove* JumpAt(const JumpArea_Collider& zone) const override;
    void OnDeathVolume() override;
    void OnEndLine() override;

private:
    void LeaveCurrentState() { TakeOffState(); }
    void Enter(PlayerState state);
};

}  // namespace medley
