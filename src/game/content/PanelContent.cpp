#include "game/content/PanelContent.h"

#include <cmath>
#include <memory>
#include <utility>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/Palette.h"
#include "game/content/StateIcons.h"
#include "game/content/UiParts.h"
#include "game/ui/SkillsData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UnlockSkillPanel.h"
#include "game/ui/WinPanel.h"

namespace medley {

namespace {
constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.6f};
constexpr glm::vec4 kCard = Palette::Rgb(0x1F2D3D, 0.96f);
constexpr glm::vec2 kCardSize{580.0f, 760.0f};
constexpr glm::vec2 kWinCardSize{600.0f, 1000.0f};
constexpr float kButtonBottom = 48.0f;

// The meter's fan of zone rays about the needle's hub, by angle from the centre; matches the
// panel's zone table (x5 below 7.5 degrees, x3 below 21, x2 beyond).
constexpr glm::vec4 kZone5 = Palette::Rgb(0xF0E442);
constexpr glm::vec4 kZone3 = Palette::Rgb(0xE69F00);
constexpr glm::vec4 kZone2 = Palette::Rgb(0x56B4E9);
constexpr float kMeterRadius = 210.0f;

void AddBonusMeter(Scene& s, Transform& card, WinPanel& panel) {
    RectTransform& meter =
        UiParts::Rect(s, card, "bonusMeter", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -60.0f}, {2.0f * kMeterRadius, 1.0f});
    Transform& m = meter.transform();
    constexpr float kStep = 2.5f;
    for (float a = panel.rotatorRanges.x; a <= panel.rotatorRanges.y + 0.01f; a += kStep) {
        const float mid = std::fabs(a);
        const glm::vec4 colour = mid < 7.5f ? kZone5 : mid < 21.0f ? kZone3 : kZone2;
        RectTransform& ray = UiParts::Rect(s, m, "ray", {0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, 0.0f},
                                           {kMeterRadius * 0.115f, kMeterRadius});
        ray.transform().SetLocalEulerAngles({0.0f, 0.0f, a});
        UiParts::Paint(ray, colour);
    }
    const std::pair<const char*, float> labels[] = {{"x2", -50.0f}, {"x3", -16.0f}, {"x5", 0.0f}, {"x3", 16.0f}, {"x2", 50.0f}};
    for (const auto& [text, a] : labels) {
        const float r = glm::radians(a);
        const float d = kMeterRadius + 30.0f;
        UiParts::Label(s, m, text, text, a == 0.0f ? UiParts::kLabelSize : UiParts::kSmallSize, {0.5f, 0.5f},
                       {-std::sin(r) * d, std::cos(r) * d}, {80.0f, 48.0f});
    }
    RectTransform& needle = UiParts::Rect(s, m, "needle", {0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, 0.0f},
                                          {12.0f, kMeterRadius + 10.0f});
    UiParts::Paint(needle, Palette::Rgb(0xFFFFFF));
    UiParts::Paint(UiParts::Rect(s, m, "pin", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {36.0f, 36.0f}),
                   Palette::Rgb(0xFFFFFF));
    // At rest where the sweep begins, so the opening frame reads the zone it will show.
    needle.transform().SetLocalEulerAngles({0.0f, 0.0f, panel.rotatorRanges.x});
    panel.rotaterHolder = needle;
    panel.bonusAreaMeter = meter.gameObject();
}

// The panel's object (hidden) with its backdrop and card; returns the card.
RectTransform& SizedCard(Scene& s, RectTransform& panel, const std::string& title, glm::vec2 size) {
    // The backdrop takes every press that misses the card, so nothing behind the panel answers.
    UiParts::Paint(UiParts::Fill(s, panel.transform(), "shade"), kShade, true);
    RectTransform& card = UiParts::Rect(s, panel.transform(), "card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    UiParts::Paint(card, kCard, true);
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

void PanelContent::AddWinPanel(Scene& s, Transform& canvas, UIManager& ui) {
    RectTransform& root = UiParts::Fill(s, canvas, "WinPanel", false);
    auto& panel = root.gameObject().AddComponent<WinPanel>();
    RectTransform& card = SizedCard(s, root, "You win!", kWinCardSize);
    Transform& c = card.transform();

    ui.winPanelLevelText =
        UiParts::Label(s, c, "level", "Level 1", UiParts::kLabelSize, {0.5f, 1.0f}, {0.0f, -140.0f}, {400.0f, 56.0f});
    UiParts::Coin(s, c, "coinIcon", {0.5f, 0.5f}, {-110.0f, 250.0f}, 72.0f);
    Text& amount = UiParts::Label(s, c, "amount", "1", UiParts::kTitleSize, {0.5f, 0.5f}, {-60.0f, 250.0f},
                                  {260.0f, 96.0f});
    amount.rectTransform()->SetPivot({0.0f, 0.5f});
    amount.alignment = Text::Alignment::MiddleLeft;
    panel.defaultWinText = amount;

    AddBonusMeter(s, c, panel);

    // Coins over the amount while they are paid out.
    RectTransform& bonus = UiParts::Rect(s, c, "coinsBonus", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 330.0f},
                                         {400.0f, 60.0f}, false);
    for (int i = 0; i < 5; ++i)
        UiParts::Coin(s, bonus.transform(), "coin" + std::to_string(i), {0.5f, 0.5f},
                      {-140.0f + 70.0f * static_cast<float>(i), (i % 2) * 16.0f}, 44.0f);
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

    Button& next = UiParts::MainButton(s, c, "next", "Next", kButtonBottom, false);
    next.onClick.AddListener([&panel] { panel.OnNextLevelButtonPressed(); });
    panel.netLevelButton = next.gameObject();
    ui.winPanel = panel;
}

void PanelContent::AddLossPanel(Scene& s, Transform& canvas, UIManager& ui) {
    RectTransform& root = UiParts::Fill(s, canvas, "LossPanel", false);
    RectTransform& card = Card(s, root, "So close!");
    ui.lossReasonText = UiParts::Label(s, card.transform(), "reason", "", UiParts::kSmallSize, {0.5f, 0.5f},
                                       {0.0f, 40.0f}, {540.0f, 48.0f});
    Button& restart = UiParts::MainButton(s, card.transform(), "restart", "Retry", kButtonBottom);
    restart.onClick.AddListener([&ui] { ui.OnRestartButtonPressed(); });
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

    Button& close = UiParts::MainButton(s, c, "close", "Close", kButtonBottom, false);
    close.onClick.AddListener([&panel] { panel.OnCloseButtonPressed(); });
    panel.closeButton = close.gameObject();
    ui.unlockSkillPanel = panel;
}

}  // namespace medley
