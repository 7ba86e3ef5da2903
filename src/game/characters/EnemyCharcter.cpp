/*
 * Drives a computer racer through the hooks it overrides from RacerBody: an area entry becomes a
 * state change through Enter, a jump zone yields a row of the JumpMove table, and the end line
 * reports a lost race to the LevelManager. Start has to run first, because StartMoving, LossAnim
 * and DisableStateGoRunning return at once while startCalled is false. On a state change the old
 * state is taken off, the new look is put on, and the switch is then announced as an event.
 */
#include "game/characters/EnemyCharcter.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/characters/StateLook.h"
#include "game/core/GroundArea.h"
#include "game/core/JumpArea_Collider.h"
#include "game/core/LevelManager.h"
#include "game/core/RaceEvents.h"
#include "game/ui/UIManager.h"

namespace medley {

void EnemyCharcter::Start() {
    RacerBody::Start();
    // The random offset is added to the scene's value, so a speed of 3.0 becomes something from
    // 2.9 to 3.12 and opponents with equal settings drift apart.
    normalRunningSpeed += Random::Range(kSpeedOffsetMin, kSpeedOffsetMax);
    startCalled = true;
}

void EnemyCharcter::StartMoving(Transform& endLinePoint, GroundArea& startArea) {
    (void)startArea;  // an opponent needs no area to judge against
    if (!startCalled) return;
    isMoving = true;
    // Racers side by side should not stride in step.
    if (animator) animator->SetFloat("offset", Random::Range(0.0f, animator->currentStateLength()));
    GotoNormalRunning();
    playerState = PlayerState::runningNormal;
    isPlaying = true;
    AimAt(endLinePoint);
}

void EnemyCharcter::ReportProgress(float progress) {
    // Every opponent moves the one avatar: it shows whichever reported last.
    if (UIManager::instance) UIManager::instance->UpdateEnemyAvatarProgress(progress);
}

void EnemyCharcter::OnDeathVolume() {
    // The race control's only call for this, LevelLossed(false), ends the race without a loss
    // panel, leaving the player nothing to tap; so the opponent just stops and the race goes on.
    isMoving = false;
}

void EnemyCharcter::OnAreaEntered(GroundArea& area) {
    // An idle or endLine area leaves the racer in its current state. The other values switch even
    // if the racer is already in that state, since neither this switch nor Enter compares with
    // playerState.
    switch (area.playerState) {
        case PlayerState::runningNormal: GotoNormalRunning(); break;
        case PlayerState::jumpingObstacle: GoToJumpOverBarrier(); break;
        case PlayerState::jumpingInAir: GoToAirJump(); break;
        case PlayerState::swimming: GoToSwimmnigState(); break;
        case PlayerState::skateBoard: GotoSkateBoard(); break;
        case PlayerState::gymnastics: GoToGymnasticsState(); break;
        case PlayerState::idle:
        case PlayerState::endLine: break;
    }
}

const JumpMove* EnemyCharcter::JumpAt(const JumpArea_Collider& zone) const {
    // The row is searched by the zone's type alone, so a skating racer also jumps at an obstacle
    // zone. A type without a row is logged and gives null, meaning no jump.
    const JumpMove* move = JumpMove::Of(zone.jumpType);
    if (!move)
        Log::Debug("EnemyCharcter: jump zone " + zone.gameObject().name + " names jump type " +
                   std::to_string(static_cast<int>(zone.jumpType)) + ", ignored");
    return move;
}

void EnemyCharcter::OnEndLine() {
    RaceEvents::Emit("finish", [&] { return RaceEvents::Fields{{"racer", RacerName()}}; });
    isMoving = false;
    if (animator) animator->SetTrigger("win");
    if (LevelManager::instance) LevelManager::instance->LevelLossed(true);
    else Log::Debug("EnemyCharcter on " + gameObject().name + ": finished with no race control in the scene");
    if (UIManager::instance) UIManager::instance->DisableInGamePanel();
}

void EnemyCharcter::GotoNormalRunning() { Enter(PlayerState::runningNormal); }
void EnemyCharcter::GoToJumpOverBarrier() { Enter(PlayerState::jumpingObstacle); }
void EnemyCharcter::GoToAirJump() { Enter(PlayerState::jumpingInAir); }
void EnemyCharcter::GoToSwimmnigState() { Enter(PlayerState::swimming); }
void EnemyCharcter::GotoSkateBoard() { Enter(PlayerState::skateBoard); }
void EnemyCharcter::GoToGymnasticsState() { Enter(PlayerState::gymnastics); }

void EnemyCharcter::Enter(PlayerState state) {
    // TakeOffState gets no argument, so it is called while playerState still holds the state being
    // left.
    LeaveCurrentState();
    const StateLook& look = PutOnState(state);
    if (look.opponentStick) ShowGear(&PlayerRefrences::jumpStick, true);
    look.DressBody(playerRef.get());
    playerState = state;
    RaceEvents::Emit("state", [&] { return RaceEvents::Fields{{"racer", RacerName()}, {"state", ToString(state)}}; });
}

void EnemyCharcter::LossAnim() {
    if (!startCalled) return;
    isMoving = false;
    isPlaying = false;
    if (animator) animator->SetTrigger("lose");
    LeaveCurrentState();
    ShowGear(&PlayerRefrences::runningBasic, true);
}

// Does the same work as LossAnim, except that the state is taken off before the "lose" trigger
// instead of after it.
void EnemyCharcter::DisableStateGoRunning() {
    if (!startCalled) return;
    isMoving = false;
    isPlaying = false;
    LeaveCurrentState();
    if (animator) animator->SetTrigger("lose");
    ShowGear(&PlayerRefrences::runningBasic, true);
}

std::string EnemyCharcter::RacerName() const {
    if (LevelManager::instance) {
        const auto& racers = LevelManager::instance->enemyCharcter;
        // The racer is matched by address, so its name follows its list position: the third entry
        // is "opponent2". One that is not in the list gets the plain "opponent".
        for (size_t i = 0; i < racers.size(); ++i)
            if (racers[i].get() == this) return "opponent" + std::to_string(i);
    }
    return "opponent";
}

}  // namespace medley
