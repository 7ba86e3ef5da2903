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
#include "game/services/RaceRecorder.h"
#include "game/ui/LossCard.h"
#include "game/ui/PayoutTally.h"
#include "game/ui/SkillsData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UnlockProgress.h"
#include "game/ui/UnlockSkillPanel.h"
#include "game/ui/WinPanel.h"

namespace medley {

namespace {
constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.6f};
// Opaque: the menu's title sits right behind a card's own.
constexpr glm::vec4 kCard = Palette::Rgb(0x1F2D3D);
constexpr glm::vec2 kCardSize{580.0f, 760.0f};
constexpr glm::vec2 kWinCardSize{600.0f, 1000.0f};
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
    UiParts::Paint(UiParts::Rect(s, m, "pin", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f}),
                   Palette::Rgb(0xFFFFFF))
        .SetSprite(MeterDisc());
    // Positive angles turn the needle to the screen's left, so the left end of the swing is the
    // positive one.
    panel.rotatorRanges = {swing, -swing};
    // At rest where the sweep begins, so the opening frame reads the zone it will show.
    needle.transform().SetLocalEulerAngles({0.0f, 0.0f, panel.rotatorRanges.x});
    panel.rotaterHolder = needle;
    panel.bonusAreaMeter = meter.gameObject();
}

// The panel's object (hidden) with its backdrop, dimming the whole screen, and card; returns the
// card.
RectTransform& SizedCard(Scene& s, RectTransform& panel, const std::string& title, glm::vec2 size) {
    // The backdrop takes every press that misses the card, so nothing behind the panel answers.
    UiParts::Paint(UiParts::Fill(s, panel.transform(), "shade"), kShade, true);
    RectTransform& card = UiParts::Rect(s, panel.transform(), "card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    UiParts::Rounded(card, kCard, true);
    UiParts::Label(s, card.transform(), "title", title, UiParts::kTitleSize, {0.5f, 1.0f}, {0.0f, -48.0f},
                   {540.0f, 80.0f});
    return card;
}

const std::shared_ptr<const Sprite>& PlayBadge() {
    static const std::shared_ptr<const Sprite> sprite = IconPainter(64)
                                                            .Box({0.06f, 0.14f}, {0.94f, 0.86f}, 0.18f, Palette::laneLine)
                                                            .Polygon({{0.4f, 0.3f}, {0.4f, 0.7f}, {0.7f, 0.5f}}, Palette::player)
                                                            .Paint("playBadge", 0.0f, {});
    return sprite;
}

// A chequered strip across the bar's end: the finish line.
const std::shared_ptr<const Sprite>& FinishLine() {
    static const std::shared_ptr<const Sprite> sprite = [] {
        IconPainter p(64);
        p.Box({0.2f, 0.0f}, {0.8f, 1.0f}, 0.0f, Palette::laneLine);
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 2; ++col)
                if ((row + col) % 2 == 0) {
                    const glm::vec2 at{0.2f + 0.3f * static_cast<float>(col), 0.125f * static_cast<float>(row)};
                    p.Box(at, at + glm::vec2(0.3f, 0.125f), 0.0f, Palette::outline);
                }
        return p.Paint("finishLine", 0.0f, {});
    }();
    return sprite;
}

// A racer's round marker with a word under (or over) it.
RectTransform& Marker(Scene& s, Transform& bar, const char* name, const char* word, const glm::vec4& colour,
                      float y) {
    constexpr float kMarker = 52.0f;
    RectTransform& marker =
        UiParts::Rect(s, bar, name, {0.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, y}, {kMarker, kMarker});
    UiParts::Paint(marker, Palette::laneLine).SetSprite(MeterDisc());
    UiParts::Paint(UiParts::Rect(s, marker.transform(), "face", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                 glm::vec2(kMarker - 12.0f)),
                   colour)
        .SetSprite(MeterDisc());
    UiParts::Label(s, marker.transform(), "word", word, UiParts::kSmallSize, {0.5f, 0.5f},
                   {0.0f, y > 0.0f ? 46.0f : -46.0f}, {160.0f, 40.0f});
    return marker;
}

// The track as a bar from the start to the flag: filled up to where the player got, the winner's
// marker over it and the player's under it.
void AddTrackBar(Scene& s, Transform& card, LossCard& says) {
    constexpr glm::vec2 kBar{420.0f, 22.0f};
    RectTransform& bar = UiParts::Rect(s, card, "trackBar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 40.0f}, kBar);
    UiParts::Rounded(bar, Palette::Rgb(0x000000, 0.35f));
    Image& fill = UiParts::Paint(UiParts::Fill(s, bar.transform(), "fill"), Palette::track);
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillOrigin = 0;
    says.fill = fill;
    UiParts::Paint(UiParts::Rect(s, bar.transform(), "finish", {1.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                 {20.0f, 64.0f}),
                   glm::vec4(1.0f))
        .SetSprite(FinishLine());
    // The winner rides over the bar, the player under it, so the two never hide each other.
    says.winnerMarker = Marker(s, bar.transform(), "winner", "Winner", Palette::opponentA, 40.0f);
    says.playerMarker = Marker(s, bar.transform(), "you", "You", Palette::player, -40.0f);
    says.winnerWord = says.winnerMarker->transform().Find("word")->gameObject().GetComponent<Text>();
    says.barStartX = 0.0f;
    says.barEndX = kBar.x;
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

namespace {
// "Share race" on a result card: sends the race itself, as a page address that plays it.
void AddShareRace(Scene& s, RectTransform& card, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    RectTransform& rect = UiParts::Rect(s, card.transform(), ButtonNames::shareRace, anchor, pivot, position, size);
    Button& button = UiParts::Raised(s, rect, Palette::opponentB);
    UiParts::Label(s, UiParts::FaceOf(button), "label", "Share race", UiParts::kSmallSize, {0.5f, 0.5f}, {0.0f, 0.0f},
                   size);
    button.onClick.AddListener([] {
        if (RaceRecorder::instance) RaceRecorder::instance->ShareRace();
    });
}
}  // namespace

glm::vec4 PanelContent::MeterZoneColour(int multiplier) {
    switch (multiplier) {
        case 5: return Palette::Rgb(0xF0E442);
        case 3: return Palette::Rgb(0xE69F00);
        default: return Palette::Rgb(0x56B4E9);
    }
}

std::vector<std::shared_ptr<const Sprite>> PanelContent::AfterRacePictures() {
    return {MeterDisc(), RaysSprite(), PlayBadge(), FinishLine()};
}

void PanelContent::AddWinPanel(Scene& s, Transform& canvas, UIManager& ui) {
    RectTransform& root = UiParts::Fill(s, canvas, "WinPanel", false);
    auto& panel = root.gameObject().AddComponent<WinPanel>();
    // The coin counter stays bright over the dim (RaisedWhile): the payout's coins fly into it.
    RectTransform& card = SizedCard(s, root, "You win!", kWinCardSize);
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

    // In the meter's place once the payout begins: what is being paid, counted up coin by coin.
    RectTransform& payout =
        UiParts::Rect(s, c, "payout", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -110.0f}, {520.0f, 300.0f}, false);
    RectTransform& shine =
        UiParts::Rect(s, payout.transform(), "shine", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 70.0f}, {440.0f, 440.0f});
    UiParts::Paint(shine, {1.0f, 1.0f, 1.0f, 0.16f}).SetSprite(RaysSprite());
    auto& turn = shine.gameObject().AddComponent<UIRotateConstant>();
    turn.rectTransform = shine;
    turn.speed = 30.0f;
    UiParts::Coin(s, payout.transform(), "coin", {0.5f, 0.5f}, {0.0f, 70.0f}, 120.0f);
    Text& paid = UiParts::Label(s, payout.transform(), "paid", "+0", UiParts::kTitleSize, {0.5f, 0.5f},
                                {0.0f, -40.0f}, {420.0f, 90.0f});
    paid.transform().SetLocalScale(glm::vec3(1.0f));
    paid.SetColor(Palette::coin);
    UiParts::Label(s, payout.transform(), "caption", "Coins collected", UiParts::kSmallSize, {0.5f, 0.5f},
                   {0.0f, -110.0f}, {420.0f, 44.0f});
    auto& tally = card.gameObject().AddComponent<PayoutTally>();
    tally.panel = panel;
    tally.view = payout.gameObject();
    tally.amountText = paid;
    tally.counterText = ui.coinsValueText;

    // The payout's coins burst out of the amount's coin and fly to the HUD's counter.
    RectTransform& bonus = UiParts::Rect(s, c, "coinsBonus", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                         {0.0f, 0.0f}, false);
    CoinBurstContent::Add(s, bonus, c, *coinIcon.rectTransform(), ui, &tally);
    panel.coinsBonus = bonus.gameObject();

    // The ad offer: its face shows what the needle's zone would pay.
    Button& twice = UiParts::MainButton(s, c, "double", "", kButtonBottom + 150.0f);
    UiParts::Recolour(twice, Palette::player);
    Transform& face = UiParts::FaceOf(twice);
    // The sign of a video ad: a play button on a white badge.
    UiParts::Paint(UiParts::Rect(s, face, "claim", {0.0f, 0.5f}, {0.5f, 0.5f}, {110.0f, 0.0f}, {64.0f, 64.0f}),
                   glm::vec4(1.0f))
        .SetSprite(PlayBadge());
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
    // Right of the coins the race earned: the card's foot is over the banner's strip.
    AddShareRace(s, card, {0.5f, 0.5f}, {0.5f, 0.5f}, {205.0f, 250.0f}, {170.0f, 104.0f});
    ui.winPanel = panel;
}

void PanelContent::AddLossPanel(Scene& s, Transform& canvas, UIManager& ui) {
    RectTransform& root = UiParts::Fill(s, canvas, "LossPanel", false);
    root.gameObject().AddComponent<CanvasGroup>();
    root.gameObject().AddComponent<CanvasGroubAlphaAnim>();
    RectTransform& card = Card(s, root, "So close!");
    Transform& c = card.transform();
    auto& says = root.gameObject().AddComponent<LossCard>();
    says.title = c.Find("title")->gameObject().GetComponent<Text>();
    says.distance = UiParts::Label(s, c, "distance", "", UiParts::kLabelSize, {0.5f, 0.5f}, {0.0f, 200.0f},
                                   {540.0f, 56.0f});
    AddTrackBar(s, c, says);
    ui.lossReasonText = UiParts::Label(s, c, "reason", "", UiParts::kSmallSize, {0.5f, 0.5f}, {0.0f, -100.0f},
                                       {540.0f, 44.0f});
    Text& tip = UiParts::Label(s, c, "tip", "", UiParts::kSmallSize, {0.5f, 0.5f}, {0.0f, -148.0f}, {540.0f, 44.0f});
    tip.SetColor(Palette::Rgb(0x9FD3F5));
    says.tip = tip;
    Button& restart = UiParts::MainButton(s, c, ButtonNames::restart, "Retry", kButtonBottom);
    restart.onClick.AddListener([&ui] { ui.OnRestartButtonPressed(); });
    auto& breathe = restart.gameObject().AddComponent<UIExpand>();
    breathe.duration = 0.6f;
    breathe.delay = 0.8f;
    breathe.toSize = glm::vec3(1.06f);
    AddShareRace(s, card, {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, -24.0f}, {300.0f, 110.0f});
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

    // How much of it is unlocked, filling with the picture.
    RectTransform& track =
        UiParts::Rect(s, c, "unlockBar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -185.0f}, {360.0f, 26.0f});
    UiParts::Rounded(track, Palette::Rgb(0x000000, 0.35f));
    Image& filled = UiParts::Paint(UiParts::Fill(s, track.transform(), "fill"), Palette::coin);
    filled.type = Image::Type::Filled;
    filled.fillMethod = Image::FillMethod::Horizontal;
    filled.fillOrigin = 0;
    auto& progress = root.gameObject().AddComponent<UnlockProgress>();
    progress.panel = panel;
    progress.bar = filled;
    progress.words =
        UiParts::Label(s, c, "unlocked", "", UiParts::kSmallSize, {0.5f, 0.5f}, {0.0f, -235.0f}, {520.0f, 44.0f});

    Button& close = UiParts::MainButton(s, c, ButtonNames::close, "Close", kButtonBottom, false);
    close.onClick.AddListener([&panel] { panel.OnCloseButtonPressed(); });
    panel.closeButton = close.gameObject();
    ui.unlockSkillPanel = panel;
}

}  // namespace medley
