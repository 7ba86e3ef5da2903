#include "game/content/HudContent.h"

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/content/ButtonNames.h"
#include "game/content/ButtonTemplates.h"
#include "game/content/FeedbackContent.h"
#include "game/content/HintContent.h"
#include "game/content/Palette.h"
#include "game/content/PanelContent.h"
#include "game/content/SceneSettings.h"
#include "game/content/ServiceContent.h"
#include "game/content/SettingsContent.h"
#include "game/content/ShopContent.h"
#include "game/content/UiParts.h"
#include "game/core/LevelManager.h"
#include "game/services/AdsManager.h"
#include "game/services/RateUsButton.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/SettingsHolder.h"
#include "game/ui/HiddenWhile.h"
#include "game/ui/ShopManager.h"
#include "game/ui/WinPanel.h"
#include "game/ui/RaisedWhile.h"
#include "game/ui/ShownWith.h"
#include "game/ui/UIManager.h"
#include "game/ui/UnsavedProgressNotice.h"

namespace medley {

namespace {
constexpr glm::vec4 kClear{0.0f};
constexpr glm::vec4 kTrack{0.0f, 0.0f, 0.0f, 0.45f};
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.55f};
constexpr glm::vec4 kMenuCard = Palette::Rgb(0x1F2D3D, 0.92f);
// The banner's own background, so its arrival only adds its words.
constexpr glm::vec4 kBannerBlank = Palette::Rgb(0xFFFFFF);
constexpr glm::vec2 kProgressBar{400.0f, 20.0f};
constexpr float kProgressRim = 4.0f;
constexpr glm::vec4 kProgressTrack = Palette::Rgb(0x1F2D3D, 0.9f);
constexpr glm::vec2 kBonusBar{36.0f, 290.0f};
constexpr float kAvatar = 44.0f;
constexpr float kAvatarRim = 6.0f;

// The coin counter (top right, its icon at the edge; the two shake together) and the level label
// (top centre).
void AddTopBand(Scene& s, Transform& canvas, UIManager& ui, ShopManager& shop) {
    ui.currentLevelText =
        UiParts::Label(s, canvas, "LevelText", "Level 1", UiParts::kLabelSize, {0.5f, 1.0f}, {0.0f, -40.0f},
                       {360.0f, 80.0f});
    ui.currentLevelText->face = Text::Face::Display;
    // Its corner on the canvas's, so the counter's parts keep their places on the canvas.
    RectTransform& counter =
        UiParts::Rect(s, canvas, "MoneyHolder", {1.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {360.0f, 130.0f});
    ShopContent::AddMoneyShake(counter.gameObject(), shop);
    // A canvas of its own, so the panels that pay or spend coins can keep it over their dim.
    counter.gameObject().AddComponent<Canvas>();
    counter.gameObject().AddComponent<RaisedWhile>();
    UiParts::Coin(s, counter.transform(), "CoinIcon", {1.0f, 1.0f}, {-64.0f, -80.0f}, 56.0f);
    Text& coins = UiParts::Label(s, counter.transform(), "CoinsText", "0", UiParts::kLabelSize, {1.0f, 1.0f},
                                 {-100.0f, -40.0f}, {240.0f, 80.0f});
    coins.alignment = Text::Alignment::MiddleRight;
    coins.face = Text::Face::Display;
    ui.coinsValueText = coins;
    // Under the level label, shown only while saving fails.
    Text& unsaved = UiParts::Label(s, canvas, "UnsavedNotice", "Progress is not being saved", UiParts::kSmallSize,
                                   {0.5f, 1.0f}, {0.0f, -100.0f}, {520.0f, 40.0f});
    unsaved.raycastTarget = false;
    unsaved.gameObject().SetActive(false);
    canvas.gameObject().AddComponent<UnsavedProgressNotice>().notice = unsaved.gameObject();
}

// A square avatar with a rim, centred on its anchored x along the bar.
RectTransform& Avatar(Scene& s, Transform& bar, const char* name, const glm::vec4& rim, const glm::vec4& colour) {
    const float outer = kAvatar + 2.0f * kAvatarRim;
    RectTransform& avatar = UiParts::Rect(s, bar, name, {0.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {outer, outer});
    UiParts::Rounded(avatar, rim);
    UiParts::Rounded(UiParts::Rect(s, avatar.transform(), "face", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                   {kAvatar, kAvatar}),
                     colour);
    return avatar;
}

void AddInGameHolder(Scene& s, Transform& canvas, UIManager& ui) {
    RectTransform& holder = UiParts::Fill(s, canvas, "InGameHolder", false);
    ui.inGameHolder = holder.gameObject();

    // A dark rounded track in a white rim: a plain strip over the far stands read as one more board.
    UiParts::Rounded(UiParts::Rect(s, holder.transform(), "ProgressRim", {0.5f, 1.0f}, {0.5f, 0.5f},
                                   {0.0f, -150.0f}, kProgressBar + glm::vec2(2.0f * kProgressRim)),
                     Palette::laneLine);
    RectTransform& bar =
        UiParts::Rect(s, holder.transform(), "ProgressBar", {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -150.0f}, kProgressBar);
    UiParts::Rounded(bar, kProgressTrack);
    Image& fill = UiParts::Paint(UiParts::Fill(s, bar.transform(), "fill"), Palette::coin);
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillOrigin = 0;
    fill.SetFillAmount(0.0f);
    ui.progressSlideImage = fill;
    // The player's avatar after the opponent's, so it is on top when they ride level.
    ui.enemyImageRect = Avatar(s, bar.transform(), "EnemyAvatar", Palette::outline, Palette::opponentA);
    ui.playerImageRect = Avatar(s, bar.transform(), "PlayerAvatar", Palette::laneLine, Palette::player);
    ui.avatarMoveRange = {0.0f, kProgressBar.x};

    RectTransform& bonus =
        UiParts::Rect(s, holder.transform(), "BonusBar", {0.0f, 0.5f}, {0.0f, 0.5f}, {36.0f, 40.0f}, kBonusBar);
    UiParts::Paint(bonus, kTrack);
    Image& bonusFill = UiParts::Paint(UiParts::Fill(s, bonus.transform(), "fill"), Palette::coin);
    bonusFill.type = Image::Type::Filled;
    bonusFill.fillMethod = Image::FillMethod::Vertical;
    bonusFill.fillOrigin = 0;
    bonusFill.SetFillAmount(0.0f);
    ui.bonusSliderImage = bonusFill;
    // Rides beside the top of the fill: its range spans the bar's height from the bar's middle.
    ui.moveBonusTextRange = {-kBonusBar.y / 2.0f, kBonusBar.y / 2.0f};
    Text& x = UiParts::Label(s, bonus.transform(), "bonusText", "x1", UiParts::kLabelSize, {0.5f, 0.5f},
                             {0.0f, 0.0f}, {120.0f, 56.0f});
    x.SetColor(Palette::coin);
    x.alignment = Text::Alignment::MiddleLeft;
    RectTransform& xRect = RectTransform::Of(x.gameObject());
    xRect.SetPivot({0.0f, 0.5f});
    xRect.SetAnchoredPosition({kBonusBar.x / 2.0f + 12.0f, ui.moveBonusTextRange.x});
    ui.bonusText = x;
}

void AddMainMenu(Scene& s, Transform& canvas, UIManager& ui, ShopManager& shop, ScreenCaptureUtil& capture,
                 const SceneSettings& settings) {
    RectTransform& menu = UiParts::Fill(s, canvas, "MainMenu");
    // Out of sight behind the shop's and the settings' cards (HiddenWhile, wired with them).
    menu.gameObject().AddComponent<CanvasGroup>();
    menu.gameObject().AddComponent<HiddenWhile>();
    // Clear but solid to the pointer: nothing behind the menu answers before the race.
    UiParts::Paint(UiParts::Fill(s, menu.transform(), "shade"), kClear, true);
    UiParts::Label(s, menu.transform(), "title", "Medley", UiParts::kTitleSize, {0.5f, 1.0f}, {0.0f, -260.0f},
                   {600.0f, 96.0f});
    UiParts::Label(s, menu.transform(), "tagline", "Tap the move that fits the track", UiParts::kSmallSize,
                   {0.5f, 1.0f}, {0.0f, -360.0f}, {640.0f, 48.0f});
    // Covers the state buttons until the race begins; it stands on the banner's band, which the
    // banner fills when it arrives.
    RectTransform& card = UiParts::Rect(s, menu.transform(), "card", {0.5f, 0.0f}, {0.5f, 0.0f},
                                        {0.0f, kBannerBandHeight}, {720.0f, 320.0f - kBannerBandHeight});
    UiParts::Rounded(card, kMenuCard, true);
    Button& start = UiParts::MainButton(s, card.transform(), ButtonNames::start, "Start", 125.0f - kBannerBandHeight);
    UiParts::Pulse(start.gameObject());
    start.onClick.AddListener([&ui] { ui.OnStartButtonPressed(); });
    Button& shopButton = ShopContent::AddShopButton(s, menu.transform(), shop);
    // Share and rate flank the shop, in one row.
    RateUsButton& rate = ServiceContent::AddShareAndRate(s, menu.transform(), capture,
                                                         RectTransform::Of(shopButton.gameObject()).anchoredPosition().y);
    rate.android_link = settings.android_link;
    rate.ios_link = settings.ios_link;
    ui.mainMenuHolder = menu.gameObject();
}

// A puff in front of the camera that covers the cut to the podium; without a camera it stays put.
ParticleEffect& AddSmoke(Scene& s) {
    GameObject* camera = s.Find("MainCamera", true);
    GameObject& g = s.CreateObject("SmokeTransition", camera ? &camera->transform() : nullptr);
    g.transform().SetLocalPosition({0.0f, 0.0f, 2.0f});
    auto& fx = g.AddComponent<ParticleEffect>();
    fx.playOnAwake = false;
    fx.loop = false;
    fx.rateOverTime = 0.0f;
    fx.duration = 0.5f;
    fx.bursts = {{0.0f, 40}};
    fx.startLifetime = {0.5f, 0.8f};
    fx.startSpeed = {1.5f, 3.0f};
    fx.startSize = {0.4f, 0.8f};
    fx.startColour = {1.0f, 1.0f, 1.0f, 0.9f};
    fx.shape = ParticleEffect::Shape::Sphere;
    fx.radius = 0.6f;
    fx.maxParticles = 48;
    return fx;
}
}  // namespace

UIManager& AddHud(Scene& s, LevelManager& level, ShopManager& shop, AdsManager& ads, ScreenCaptureUtil& capture,
                  const SceneSettings& settings, EmojiParticles_Manager& emoji) {
    RectTransform& canvasRect = RectTransform::Create(s, "HudCanvas", nullptr);
    canvasRect.SetSizeDelta(Screen::kReferenceSize);
    auto& hud = canvasRect.gameObject().AddComponent<Canvas>();
    auto& ui = canvasRect.gameObject().AddComponent<UIManager>();
    Transform& canvas = canvasRect.transform();
    // The bands and buttons keep clear of a notch and a home indicator; dims and panels cover all.
    const auto safeArea = [&](const char* name) -> Transform& {
        RectTransform& area = UiParts::Fill(s, canvas, name);
        hud.safeAreas.push_back(&area);
        return area.transform();
    };

    // Children draw in order, the later on top.
    // Above a home indicator, as the banner itself sits; the menu's card stands on it.
    UiParts::BottomBand(s, safeArea("SafeAreaBanner"), "BannerSlot", kBannerBandHeight, kBannerBlank);
    Transform& bands = safeArea("SafeAreaBands");
    AddTopBand(s, bands, ui, shop);
    AddInGameHolder(s, bands, ui);
    // During a button wait everything but the state buttons and the hand is dimmed. It lets the
    // pointer through: the stopped race has nothing else to press.
    RectTransform& backdrop = UiParts::Fill(s, canvas, "controllsBGImage", false);
    UiParts::Paint(backdrop, kDim);
    ui.controllsBGImage = backdrop.gameObject();
    ui.controllsHintText = HintContent::AddHandLine(s, backdrop.transform());
    level.holderUi = ButtonTemplates::Holder(s, safeArea("SafeAreaButtons"));
    // The state buttons belong with the in-game holder: hidden with it before the race and after.
    level.holderUi->AddComponent<CanvasGroup>();
    level.holderUi->AddComponent<ShownWith>().holder = ui.inGameHolder;
    FeedbackContent::Add(s, canvas, ui.inGameHolder->transform(), level.playercharcterHolder->gameObject(), emoji);
    HintContent::AddTapHint(s, canvas, *level.tutorialManager);
    HintContent::AddHand(s, canvas);
    AddMainMenu(s, safeArea("SafeAreaMenu"), ui, shop, capture, settings);

    // The settings' panel and gear under the other panels: their dim covers the gear too, while
    // the gear stays over its own panel, which it also closes.
    level.tutorialManager->settingsHolder =
        SettingsContent::Add(s, canvas, [&]() -> Transform& { return safeArea("SafeAreaGear"); }, ads, settings.link);
    PanelContent::AddWinPanel(s, canvas, ui);
    PanelContent::AddLossPanel(s, canvas, ui);
    PanelContent::AddUnlockSkillPanel(s, canvas, ui);
    ShopContent::AddShopPanel(s, canvas, shop);
    ServiceContent::AddShareToast(s, canvas);

    RectTransform& blocker = UiParts::Fill(s, canvas, "uiBlocker", false);
    UiParts::Paint(blocker, kClear, true);
    ui.uiBlocker = blocker.gameObject();
    RectTransform& fade = UiParts::Fill(s, canvas, "fadeImage", false);
    ui.fadeImage = UiParts::Paint(fade, {1.0f, 1.0f, 1.0f, 0.0f});

    GameObject& counter = *s.Find("MoneyHolder", true);
    auto& raised = *counter.GetComponent<RaisedWhile>();
    raised.panels = {Ref<GameObject>(ui.winPanel->gameObject()), Ref<GameObject>(shop.shopPanelHolder->gameObject())};
    raised.unless = ui.fadeImage->gameObject();
    ui.mainMenuHolder->GetComponent<HiddenWhile>()->panels = {Ref<GameObject>(shop.shopPanelHolder->gameObject()),
                                                               Ref<GameObject>(s.Find("SettingsPanel", true))};

    ui.smokeTransition = AddSmoke(s);
    return ui;
}

}  // namespace medley
