/*
 * Assembles the whole game scene in code: it creates the managers, racers, camera, light and
 * podium, copies the settings into them and links them through LevelManager. Register stores this
 * builder under the scene's index, along with the settings it will use. Track pieces and state
 * buttons are handed over as templates, so none of them stand in the scene when the build ends.
 * The HUD comes near the end because it takes references to objects made earlier.
 */
#include "game/content/GameScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/gfx/DirectionalLight.h"
#include "game/characters/EnemyCharcter.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/content/AmbientContent.h"
#include "game/content/ButtonTemplates.h"
#include "game/content/CameraContent.h"
#include "game/content/EffectTemplates.h"
#include "game/content/GameSounds.h"
#include "game/content/HudContent.h"
#include "game/content/PodiumContent.h"
#include "game/content/RacerAnimations.h"
#include "game/content/RacerContent.h"
#include "game/content/SoundContent.h"
#include "game/content/TrackTemplates.h"
#include "game/core/EndResultArea.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/MyObjectPool.h"
#include "game/effects/EmojiParticles_Manager.h"
#include "game/services/AdsManager.h"
#include "game/services/NotificationMnager.h"
#include "game/services/ScreenCaptureUtil.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/ShopManager.h"
#include "game/ui/UIManager.h"

namespace medley {

// Expects a scene without these objects: a second call on the same scene would add another of
// every manager and racer.
void GameScene::Build(Scene& s, const SceneSettings& settings) {
    AddSoundManager(s);

    auto& game = s.CreateObject("GameManager").AddComponent<GameManager>();
    game.playerControllers = RacerAnimations::Variants();
    game.testMode = settings.testMode;
    game.levelNumberTest = settings.levelNumberTest;

    auto& pool = s.CreateObject("ObjectPool").AddComponent<MyObjectPool>();
    pool.makeBoolsAuto = settings.makeBoolsAuto;
    // Each entry is a pool number, its template and a size from the settings. The numbers must
    // agree with the list in EffectTemplates: the finish size goes to the bonus point burst, and
    // the walk size to the burst over the winner's head.
    pool.pools = {
        {0, EffectTemplates::Burst(), settings.finishBurstPoolSize},
        {1, EffectTemplates::Dust(), settings.dustPoolSize},
        {2, EffectTemplates::HeadBurst(), settings.walkBurstPoolSize},
    };

    // May come before the light and the player, since the rig looks both up on its first frame.
    AddCamera(s);

    GameObject& sun = s.CreateObject("DirectionalLight");
    // A pitch of 50 points down and a yaw of -30 turns towards negative x, so the object's forward
    // is about (-0.32, -0.77, 0.56): steeply down and along the track.
    sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<DirectionalLight>();

    auto& shop = s.CreateObject("ShopManager").AddComponent<ShopManager>();
    auto& emoji = s.CreateObject("EmojiParticles_Manager").AddComponent<EmojiParticles_Manager>();

    GameObject& levelObject = s.CreateObject("LevelManager");
    auto& level = levelObject.AddComponent<LevelManager>();
    level.roadPrefabs = TrackTemplates::Areas();
    level.startLinePrefab = TrackTemplates::StartLine();
    level.endLinePrefab = TrackTemplates::Finish();
    level.SpwnedRoadHolder = s.CreateObject("SpwnedRoadHolder");
    level.runButton = ButtonTemplates::StateButton(PlayerState::runningNormal);
    level.jumpButton = ButtonTemplates::StateButton(PlayerState::jumpingObstacle);
    level.jumpAirButton = ButtonTemplates::StateButton(PlayerState::jumpingInAir);
    level.swimButton = ButtonTemplates::StateButton(PlayerState::swimming);
    level.skateButton = ButtonTemplates::StateButton(PlayerState::skateBoard);
    level.gymnasticsButton = ButtonTemplates::StateButton(PlayerState::gymnastics);
    // Both opponents are made at every build, whether or not the level races three. A braced list
    // is evaluated left to right, so opponent 0 is created first.
    level.enemyCharcter = {AddOpponent(s, 0, true), AddOpponent(s, 1, false)};
    for (const Ref<EnemyCharcter>& opponent : level.enemyCharcter) {
        // The normal speed fills both this field and runSpeed; keep the two on the same setting,
        // here and for the player, so that they start out equal.
        opponent->normalRunningSpeed = settings.enemyNormalRunningSpeed;
        opponent->runSpeed = settings.enemyNormalRunningSpeed;
        opponent->skateSpeed = settings.enemySkateSpeed;
        opponent->startRunSpeed = settings.enemyStartRunSpeed;
    }
    // AddPlayer must return an object that carries a PlayercharcterHolder, because the result is
    // dereferenced at once.
    auto& player = *AddPlayer(s).GetComponent<PlayercharcterHolder>();
    player.normalRunningSpeed = settings.playerNormalRunningSpeed;
    player.runSpeed = settings.playerNormalRunningSpeed;
    player.skateSpeed = settings.playerSkateSpeed;
    player.startRunSpeed = settings.playerStartRunSpeed;
    player.slowDownspeed = settings.playerSlowDownspeed;
    player.timeTochange = settings.playerTimeTochange;
    level.playercharcterHolder = player;
    level.endResultArea = PodiumContent::Add(s);
    level.directionalLightTrans = sun;
    level.tutorialManager = s.CreateObject("TutorialManager").AddComponent<TutorialManager>();
    // The crowd's sound lives on the level's object. It loops at half volume but does not start by
    // itself, so it stays silent until something plays it, as the level can through
    // stadiumBgSounds.
    auto& crowd = levelObject.AddComponent<AudioSource>();
    crowd.clip = GameSounds::Get(GameSounds::kCrowd);
    crowd.loop = true;
    crowd.playOnAwake = false;
    crowd.volume = 0.5f;
    level.stadiumBgSounds = crowd;

    // The ids of both platforms are copied over; no choice between them is made here.
    auto& ads = s.CreateObject("AdsManager").AddComponent<AdsManager>();
    ads.SdkKey = settings.SdkKey;
    ads.Android_banner = settings.Android_banner;
    ads.Android_Inter = settings.Android_Inter;
    ads.Android_rewarded = settings.Android_rewarded;
    ads.Android_rewardedInter = settings.Android_rewardedInter;
    ads.Android_MRec = settings.Android_MRec;
    ads.IOS_banner = settings.IOS_banner;
    ads.IOS_Inter = settings.IOS_Inter;
    ads.IOS_rewarded = settings.IOS_rewarded;
    ads.IOS_rewardedInter = settings.IOS_rewardedInter;
    ads.IOS_MRec = settings.IOS_MRec;

    // Outside the HUD: the capture hides the HUD while it reads the screen.
    auto& capture = s.CreateObject("ScreenCaptureUtil").AddComponent<ScreenCaptureUtil>();
    capture.storeLink = settings.storeLink;
    s.CreateObject("NotificationMnager").AddComponent<NotificationMnager>();

    // Must follow the level, shop, ads, capture and emoji set-up, as it takes them all by
    // reference. By now the level also holds its player, opponents and podium.
    AddHud(s, level, shop, ads, capture, settings, emoji);
    AmbientContent::AddSky(s);
}

// The settings are captured by value, so each load builds from the copy taken here. The caller's
// object may go away, and later changes to it have no effect until Register is called again.
void GameScene::Register(Scene& scene, const SceneSettings& settings) {
    scene.RegisterScene(kIndex, [settings](Scene& s) { Build(s, settings); });
}

}  // namespace medley
