#include "game/content/GameScene.h"

#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "game/characters/CameraFollow.h"
#include "game/characters/EnemyCharcter.h"
#include "game/content/ButtonTemplates.h"
#include "game/content/EffectTemplates.h"
#include "game/content/RacerAnimations.h"
#include "game/content/SoundContent.h"
#include "game/content/TrackLayout.h"
#include "game/content/TrackTemplates.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/MyObjectPool.h"
#include "game/ui/ShopManager.h"
#include "game/ui/UIManager.h"

namespace medley {

namespace {
EnemyCharcter& AddOpponent(Scene& s, const char* name, float laneX, bool active) {
    GameObject& g = s.CreateObject(name, nullptr, active);
    g.transform().SetPosition({laneX, 0, TrackLayout::kStartZ});
    return g.AddComponent<EnemyCharcter>();
}
}  // namespace

void GameScene::Build(Scene& s, const SceneSettings& settings) {
    AddSoundManager(s);

    auto& game = s.CreateObject("GameManager").AddComponent<GameManager>();
    game.playerControllers = RacerAnimations::Variants();
    game.testMode = settings.testMode;
    game.levelNumberTest = settings.levelNumberTest;

    auto& pool = s.CreateObject("ObjectPool").AddComponent<MyObjectPool>();
    pool.makeBoolsAuto = settings.makeBoolsAuto;
    pool.pools = {
        {0, EffectTemplates::Burst(), settings.finishBurstPoolSize},
        {1, EffectTemplates::Dust(), settings.dustPoolSize},
        {2, EffectTemplates::HeadBurst(), settings.walkBurstPoolSize},
    };

    GameObject& camera = s.CreateObject("MainCamera");
    camera.tag = Camera::kMainCameraTag;
    camera.transform().SetPosition({0.0f, 4.0f, -4.5f});
    camera.transform().SetEulerAngles({28.0f, 0.0f, 0.0f});
    camera.AddComponent<Camera>();
    camera.AddComponent<CameraFollow>();

    s.CreateObject("UIManager").AddComponent<UIManager>();
    s.CreateObject("ShopManager").AddComponent<ShopManager>();

    auto& level = s.CreateObject("LevelManager").AddComponent<LevelManager>();
    level.roadPrefabs = TrackTemplates::Areas();
    level.startLinePrefab = TrackTemplates::StartLine();
    level.endLinePrefab = TrackTemplates::Finish();
    level.SpwnedRoadHolder = s.CreateObject("SpwnedRoadHolder");
    level.holderUi = ButtonTemplates::Holder(s);
    level.runButton = ButtonTemplates::StateButton(PlayerState::runningNormal);
    level.jumpButton = ButtonTemplates::StateButton(PlayerState::jumpingObstacle);
    level.jumpAirButton = ButtonTemplates::StateButton(PlayerState::jumpingInAir);
    level.swimButton = ButtonTemplates::StateButton(PlayerState::swimming);
    level.skateButton = ButtonTemplates::StateButton(PlayerState::skateBoard);
    level.gymnasticsButton = ButtonTemplates::StateButton(PlayerState::gymnastics);
    level.enemyCharcter = {AddOpponent(s, "Opponent1", TrackLayout::kOpponentLaneX, true),
                           AddOpponent(s, "Opponent2", TrackLayout::kThirdLaneX, false)};
}

void GameScene::Register(Scene& scene, const SceneSettings& settings) {
    scene.RegisterScene(kIndex, [settings](Scene& s) { Build(s, settings); });
}

}  // namespace medley
