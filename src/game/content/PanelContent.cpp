#include "game/content/PanelContent.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/content/ButtonNames.h"
#include "game/content/CoinBurstContent.h"
#include "game/content/EmojiSprites.h"
#include "game/content/IconPainter.h"
#include "game/content/Palette.h"
#include "game/content/StateIcons.h"
#include "game/content/UiParts.h"
#include "game/effects/AnimateImageAlpha.h"
#include "game/effects/CanvasGroubAlphaAnim.h"
#include "game/effects/UIExpand.h"
#include "game/effects/UIRotateConstant.h"
#include "game/effects/UIRotateScale.h"
#include "game/effects/UIShaker.h"
#include "game/effects/UITextureAnimate.h"
#include "game/ui/SkillsData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UnlockSkillPanel.h"
#include "game/ui/WinPanel.h"

namespace medley {

namespace {
constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.6f};
// Opaque: the menu's title sits right behind a card's own.
constexpr glm::vec4 kCard = Palette::Rgb(0x1F2D3D);
constexpr glm::vec2 kCardSize{580.0f, 760.0f};
constexpr glm::vec2 kWinCardSize{600.0f, 1000.0f};
// The band over the level label and the coin counter, down to the win card's top.
constexpr float kWinBrightTop = 140.0f;
constexpr float kButtonBottom = 48.0f;

constexpr float kMeterRadius = 210.0f;
// How far the outer zone reaches past the needle's swing, so the needle's tip at either end
// still lies over it.
constexpr float kMeterOverSwing = 4.0f;

// A white disc filling its square but for a margin that keeps its smoothed edge whole; tinted,
// and cut by a radial fill, it gives each zone's wedge a round rim.
constexpr float kDiscRadius = 0.48f;
const std::shared_ptr<const Sprite>& MeterDisc() {
    static const std::shared_ptr<const Sprite> disc =
        IconPainter(512).Disc({0.5f, 0.5f}, kDiscRadius, glm::vec4(1.0f)).Paint("meterDisc", 0.0f, glm::vec4(0.0f));
    return disc;
}

constexpr float kRaysSize = 560.0f;
constexpr int kRays = 12;
const std::shared_ptr<const Sprite>& RaysSprite() {
    static const std::shared_ptr<const Sprite> sprite = [] {
        IconPainter p(256);
        for (int i = 0; i < kRays; ++i) {
            const float a = glm::radians(360.0f * static_cast<float>(i) / kRays);
            const float half = glm::radians(360.0f / kRays / 4.0f);
            const glm::vec2 c(0.5f);
            p.Polygon({c, c + 0.5f * glm::vec2(std::cos(a - half), std::sin(a - half)),
                       c + 0.5f * glm::vec2(std::cos(a + half), std::sin(a + half))},
                      glm::vec4(1.0f));
        }
        return p.Paint("rays", 0.0f, {});
    }();
    return sprite;
}

// The wedge of angles within `reach` of the vertical about the meter's centre.
void AddZoneWedge(Scene& s, Transform& meter, float reach, const glm::vec4& colour) {
    const float side = 2.0f * kMeterRadius * (0.5f / kDiscRadius);
    RectTransform& rect =
        UiParts::Rect(s, meter, "zone", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {side, side});
    Image& wedge = UiParts::Paint(rect, colour);
    wedge.SetSprite(MeterDisc());
    wedge.type = Image::Type::Filled;
    wedge.fillMethod = Image::FillMethod::Radial360;
    wedge.fillOrigin = 2;  // the top
    wedge.fillClockwise = true;
    wedge.SetFillAmount(2.0f * reach / 360.0f);
    // The fill runs clockwise, toward negative angles, from the rotated top.
    rect.transform().SetLocalEulerAngles({0.0f, 0.0f, reach});
}

void AddZoneLabel(Scene& s, Transform& meter, int multiplier, float angle) {
    const std::string text = "x" + std::to_string(multiplier);
    const float r = glm::radians(angle);
    const float d = kMeterRadius + 30.0f;
    UiParts::Label(s, meter, text, text, angle == 0.0f ? UiParts::kLabelSize : UiParts::kSmallSize, {0.5f, 0.5f},
                   {-std::sin(r) * d, std::cos(r) * d}, {80.0f, 48.0f});
}

// Soft rays behind the meter that spin in as the panel opens and then keep turning; they go with
// the meter when the payout hides it.
void AddRays(Scene& s, Transform& meter) {
    RectTransform& rect =
        UiParts::Rect(s, meter, "rays", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {kRaysSize, kRaysSize});
    Image& rays = UiParts::Paint(rect, {1.0f, 1.0f, 1.0f, 0.16f});
    rays.SetSprite(RaysSprite());
    auto& spinIn = rect.gameObject().AddComponent<UIRotateScale>();
    spinIn.duration = 0.8f;
    spinIn.image = rays;
    auto& turn = rect.gameObject().AddComponent<UIRotateConstant>();
    turn.rectTransform = rect;
    turn.speed = 20.0f;
}

void AddBonusMeter(Scene& s, Transform& card, WinPanel& panel) {
    RectTransform& meter =
        UiParts::Rect(s, card, "bonusMeter", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -60.0f}, {2.0f * kMeterRadius, 1.0f});
    Transform& m = meter.transform();
    AddRays(s, m);
    const float swing = std::max(std::fabs(panel.rotatorRanges.x), std::fabs(panel.rotatorRanges.y));
    const float outer = swing + kMeterOverSwing;
    // Outermost first, each inner zone painted over the wider ones: the edges are the table's
    // bounds exactly and no seam opens between neighbours.
    for (auto zone = WinPanel::kZones.rbegin(); zone != WinPanel::kZones.rend(); ++zone)
        AddZoneWedge(s, m, std::min(zone->below, outer), PanelContent::MeterZoneColour(zone->multiplier));
    float inner = 0.0f;
    for (const WinPanel::Zone& zone : WinPanel::kZones) {
        const float reach = std::min(zone.below, swing);
        // The centre zone's label on the vertical, every other zone's on both sides.
        const float a = inner == 0.0f ? 0.0f : 0.5f * (inner + reach);
        AddZoneLabel(s, m, zone.multiplier, a);
        if (a != 0.0f) AddZoneLabel(s, m, zone.multiplier, -a);
        inner = reach;
    }
    RectTransform& needle = UiParts::Rect(s, m, "needle", {0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, 0.0f},
                                          {12.0f, kMeterRadius + 10.0f});
    UiParts::Paint(needle, Palette::Rgb(0xFFFFFF));
    UiParts::Paint(UiParts::Rect(s, m, "pin", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {36.0f, 36.0f}),
                   Palette::Rgb(0xFFFFFF));
    // Positive angles turn the needle to the screen's left, so the left end of the swing is the
    // positive one.
    panel.rotatorRanges = {swing, -swing};
    // At rest where the sweep begins, so the opening frame reads the zone it will show.
    needle.transform().SetLocalEulerAngles({0.0f, 0.0f, panel.rotatorRanges.x});
    panel.rotaterHolder = needle;
    panel.bonusAreaMeter = meter.gameObject();
}

// The panel's object (hidden) with its backdrop and card; returns the card. The backdrop leaves
// the top band of that height undimmed.
RectTransform& SizedCard(Scene& s, RectTransform& panel, const std::string& title, glm::vec2 size,
                         float brightTop = 0.0f) {
    // The backdrop takes every press that misses the card, so nothing behind the panel answers.
    RectTransform& backdrop = UiParts::Fill(s, panel.transform(), "shade");
    UiParts::Paint(backdrop, brightTop > 0.0f ? glm::vec4(0.0f) : kShade, true);
    if (brightTop > 0.0f) {
        RectTransform& dim = UiParts::Fill(s, panel.transform(), "dim");
        dim.SetPivot({0.5f, 0.0f});
        dim.SetSizeDelta({0.0f, -brightTop});
        dim.SetAnchoredPosition({0.0f, 0.0f});
        UiParts::Paint(dim, kShade);
    }
    RectTransform& card = UiParts::Rect(s, panel.transform(), "card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    UiParts::Rounded(card, kCard, true);
    UiParts::Label(s, card.transform(), "title", title, UiParts::kTitleSize, {0.5f, 1.0f}, {0.0f, -48.0f},
                   {540.0f, 80.0f});
    return card;
}

std::shared_ptr<const SkillsData> Skills() {
    auto data = std::make_shared<SkillsData>();
    data->skills = {
        {PlayerState::swimming, StateIcons::For(PlayerState::swimming), "Swimming"},
        {PlayerState::gymnastics, StateIcons::For(PlayerState::gymnastics), "Vault"},
        {PlayerState::skateBoard, StateIcons::For(PlayerState::skateBoard), "Skateboard"},
        {PlayerState::jumpingInAir, StateIcons::For(PlayerState::jumpingInAir), "Long jump"},
    };
    return data;
}
}  // namespace

RectTransform& PanelContent::Card(Scene& s, RectTransform& panel, const std::string& title) {
    return SizedCard(s, panel, title, kCardSize);
}

glm::vec4 PanelContent::MeterZoneColour(int multiplier) {
    switch (multiplier) {
        case 5: return Palette::Rgb(0xF0E442);
        case 3: return Palette::Rgb(0xE69F00);
        default: return Palette::Rgb(0x56B4E9);
    }
}

void PanelContent::AddWinPanel(Scene& s, Transform& canvas, UIManager& ui) {
    RectTransform& root = UiParts::Fill(s, canvas, "WinPanel", false);
    auto& panel = root.gameObject().AddComponent<WinPanel>();
    // The coin counter stays bright above the card: the payout's coins fly into it.
    RectTransform& card = SizedCard(s, root, "You win!", kWinCardSize, kWinBrightTop);
    Transform& c = card.transform();

    ui.winPanelLevelText =
        UiParts::Label(s, c, "level", "Level 1", UiParts::kLabelSize, {0.5f, 1.0f}, {0.0f, -140.0f}, {400.0f, 56.0f});
    Image& coinIcon = UiParts::Coin(s, c, "coinIcon", {0.5f, 0.5f}, {-110.0f, 250.0f}, 72.0f);
    auto& rock = coinIcon.gameObject().AddComponent<UIShaker>();
    rock.duration = 0.6f;
    rock.delay = 1.0f;
    rock.fromAngle = -14.0f;
    rock.toAngle = 14.0f;
    rock.startAutomaticly = true;
    Text& amount = UiParts::Label(s, c, "amount", "1", UiParts::kTitleSize, {0.5f, 0.5f}, {-60.0f, 250.0f},
                                  {260.0f, 96.0f});
    amount.rectTransform()->SetPivot({0.0f, 0.5f});
    amount.alignment = Text::Alignment::MiddleLeft;
    panel.defaultWinText = amount;

    AddBonusMeter(s, c, panel);

    // The payout's coins burst out of the amount's coin and fly to the HUD's counter.
    RectTransform& bonus = UiParts::Rect(s, c, "coinsBonus", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                         {0.0f, 0.0f}, false);
    CoinBurstContent::Add(s, bonus, c, *coinIcon.rectTransform(), ui);
    panel.coinsBonus = bonus.gameObject();

    // The ad offer: its face shows what the needle's zone would pay.
    Button& twice = UiParts::MainButton(s, c, "double", "", kButtonBottom + 150.0f);
    Transform& face = twice.transform();
    face.gameObject().GetComponent<Image>()->SetColor(Palette::player);
    UiParts::Label(s, face, "claim", "Ad", UiParts::kLabelSize, {0.0f, 0.5f}, {80.0f, 0.0f}, {120.0f, 60.0f});
    UiParts::Coin(s, face, "coin", {0.5f, 0.5f}, {-10.0f, 0.0f}, 56.0f);
    Text& reward = UiParts::Label(s, face, "bonus", "", UiParts::kTitleSize, {0.5f, 0.5f}, {30.0f, 0.0f},
                                  {200.0f, 90.0f});
    reward.rectTransform()->SetPivot({0.0f, 0.5f});
    reward.alignment = Text::Alignment::MiddleLeft;
    panel.bonusValueText = reward;
    twice.onClick.AddListener([&panel] { panel.OnDoubleCoinsPressed(); });
    panel.doubleCoinsButton = twice.gameObject();

    Button& next = UiParts::MainButton(s, c, ButtonNames::next, "Next", kButtonBottom, false);
    UiParts::Pulse(next.gameObject());
    next.onClick.AddListener([&panel] { panel.OnNextLevelButtonPressed(); });
    panel.netLevelButton = next.gameObject();
    ui.winPanel = panel;
}

void PanelContent::AddLossPanel(Scene& s, Transform& canvas, UIManager& ui) {
    RectTransform& root = UiParts::Fill(s, canvas, "LossPanel", false);
    root.gameObject().AddComponent<CanvasGroup>();
    root.gameObject().AddComponent<CanvasGroubAlphaAnim>();
    RectTransform& card = Card(s, root, "So close!");
    ui.lossReasonText = UiParts::Label(s, card.transform(), "reason", "", UiParts::kSmallSize, {0.5f, 0.5f},
                                       {0.0f, 40.0f}, {540.0f, 48.0f});
    Button& restart = UiParts::MainButton(s, card.transform(), ButtonNames::restart, "Retry", kButtonBottom);
    restart.onClick.AddListener([&ui] { ui.OnRestartButtonPressed(); });
    auto& breathe = restart.gameObject().AddComponent<UIExpand>();
    breathe.duration = 0.6f;
    breathe.delay = 0.8f;
    breathe.toSize = glm::vec3(1.06f);
    ui.lossPanel = root.gameObject();
}

void PanelContent::AddUnlockSkillPanel(Scene& s, Transform& canvas, UIManager& ui) {
    RectTransform& root = UiParts::Fill(s, canvas, "UnlockSkillPanel", false);
    auto& panel = root.gameObject().AddComponent<UnlockSkillPanel>();
    panel.canvasGroup = root.gameObject().AddComponent<CanvasGroup>();
    panel.skillsData = Skills();
    RectTransform& card = Card(s, root, "New skill!");
    Transform& c = card.transform();

    constexpr glm::vec2 kPicture{260.0f, 260.0f};
    // A white glow flashes up behind the new skill as the panel opens.
    RectTransform& glowRect =
        UiParts::Rect(s, c, "glow", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 60.0f}, kPicture + glm::vec2(90.0f));
    Image& glow = UiParts::Paint(glowRect, glm::vec4(0.0f));
    glow.SetSprite(MeterDisc());
    auto& flash = glowRect.gameObject().AddComponent<AnimateImageAlpha>();
    flash.timeTo = 0.35f;
    flash.image = glow;
    // The whole picture faint behind, the unlocked part filling up over it.
    panel.skillImgTrans = UiParts::Paint(
        UiParts::Rect(s, c, "pictureGhost", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 60.0f}, kPicture), {1, 1, 1, 0.25f});
    Image& picture =
        UiParts::Paint(UiParts::Rect(s, c, "picture", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 60.0f}, kPicture), Palette::coin);
    picture.type = Image::Type::Filled;
    picture.fillMethod = Image::FillMethod::Vertical;
    picture.fillOrigin = 0;
    panel.skillImage = picture;
    panel.skillName =
        UiParts::Label(s, c, "name", "", UiParts::kLabelSize, {0.5f, 0.5f}, {0.0f, -120.0f}, {520.0f, 56.0f});
    // A twinkle on the picture's corner, once.
    RectTransform& sparkleRect =
        UiParts::Rect(s, c, "sparkle", {0.5f, 0.5f}, {0.5f, 0.5f}, {110.0f, 170.0f}, {110.0f, 110.0f});
    auto& twinkle = sparkleRect.gameObject().AddComponent<UITextureAnimate>();
    twinkle.sprites = EmojiSprites::Sparkles();
    twinkle.duration = 1.2f;
    twinkle.image = UiParts::Paint(sparkleRect, glm::vec4(1.0f));

    Button& close = UiParts::MainButton(s, c, ButtonNames::close, "Close", kButtonBottom, false);
    close.onClick.AddListener([&panel] { panel.OnCloseButtonPressed(); });
    panel.closeButton = close.gameObject();
    ui.unlockSkillPanel = panel;
}

}  // namespace medley
