#include "game/content/PanelContent.h"

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/content/Palette.h"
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
constexpr float kButtonBottom = 48.0f;

// The panel's object (hidden) with its backdrop and card; returns the card.
RectTransform& Card(Scene& s, RectTransform& panel, const std::string& title) {
    // The backdrop takes every press that misses the card, so nothing behind the panel answers.
    UiParts::Paint(UiParts::Fill(s, panel.transform(), "shade"), kShade, true);
    RectTransform& card = UiParts::Rect(s, panel.transform(), "card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, kCardSize);
    UiParts::Paint(card, kCard, true);
    UiParts::Label(s, card.transform(), "title", title, UiParts::kTitleSize, {0.5f, 1.0f}, {0.0f, -48.0f},
                   {540.0f, 80.0f});
    return card;
}

std::shared_ptr<const SkillsData> Skills() {
    auto sprite = [](const char* name) { return std::make_shared<const Sprite>(name, glm::ivec2(128, 128)); };
    auto data = std::make_shared<SkillsData>();
    data->skills = {
        {PlayerState::swimming, sprite("skillSwim"), "Swimming"},
        {PlayerState::gymnastics, sprite("skillVault"), "Vault"},
        {PlayerState::skateBoard, sprite("skillSkate"), "Skateboard"},
        {PlayerState::jumpingInAir, sprite("skillLongJump"), "Long jump"},
    };
    return data;
}
}  // namespace

void PanelContent::AddWinPanel(Scene& s, Transform& canvas, UIManager& ui) {
    RectTransform& root = UiParts::Fill(s, canvas, "WinPanel", false);
    auto& panel = root.gameObject().AddComponent<WinPanel>();
    RectTransform& card = Card(s, root, "You win!");
    Transform& c = card.transform();

    ui.winPanelLevelText =
        UiParts::Label(s, c, "level", "Level 1", UiParts::kLabelSize, {0.5f, 1.0f}, {0.0f, -140.0f}, {400.0f, 56.0f});
    UiParts::Paint(UiParts::Rect(s, c, "coinIcon", {0.5f, 0.5f}, {0.5f, 0.5f}, {-110.0f, 40.0f}, {72.0f, 72.0f}),
                   Palette::coin);
    Text& amount = UiParts::Label(s, c, "amount", "1", UiParts::kTitleSize, {0.5f, 0.5f}, {-60.0f, 40.0f},
                                  {260.0f, 96.0f});
    amount.rectTransform()->SetPivot({0.0f, 0.5f});
    amount.alignment = Text::Alignment::MiddleLeft;
    panel.defaultWinText = amount;

    // Coins over the amount while they are paid out.
    RectTransform& bonus = UiParts::Rect(s, c, "coinsBonus", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 150.0f},
                                         {400.0f, 60.0f}, false);
    for (int i = 0; i < 5; ++i)
        UiParts::Paint(UiParts::Rect(s, bonus.transform(), "coin" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {-140.0f + 70.0f * static_cast<float>(i), (i % 2) * 16.0f}, {36.0f, 36.0f}),
                       Palette::coin);
    panel.coinsBonus = bonus.gameObject();

    Button& next = UiParts::MainButton(s, c, "next", "Next", kButtonBottom, false);
    next.onClick.AddListener([&panel] { panel.OnNextLevelButtonPressed(); });
    panel.netLevelButton = next.gameObject();
    ui.winPanel = panel;
}

void PanelContent::AddLossPanel(Scene& s, Transform& canvas, UIManager& ui) {
    RectTransform& root = UiParts::Fill(s, canvas, "LossPanel", false);
    RectTransform& card = Card(s, root, "So close!");
    UiParts::Label(s, card.transform(), "reason", "An opponent crossed the line first", UiParts::kSmallSize,
                   {0.5f, 0.5f}, {0.0f, 40.0f}, {540.0f, 48.0f});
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
