/*
 * Builds the shop's interface and hands the manager references to the parts it drives. The panel
 * comes first, because upgrade rows find their card through the manager's panel holder. Each row
 * then takes its place from the number of buttons already registered and registers itself last,
 * which moves the next row down. Presses reach the manager or a row's button through listeners
 * that hold references, so those objects must outlive the listeners. The entry button and the coin
 * counter's shake do not depend on the panel.
 */
#include "game/content/ShopContent.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/content/ButtonNames.h"
#include "game/content/IconPainter.h"
#include "game/content/Palette.h"
#include "game/content/UiParts.h"
#include "game/effects/CanvasGroubAlphaAnim.h"
#include "game/ui/Multiplier_ShopButton.h"
#include "game/ui/ShopButton.h"
#include "game/ui/ShopManager.h"

namespace medley {

namespace {
constexpr glm::vec4 kClear{0.0f};
constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.6f};
// Opaque: the menu's title sits right behind the card's own.
constexpr glm::vec4 kCard = Palette::Rgb(0x1F2D3D);
constexpr glm::vec2 kCardSize{580.0f, 760.0f};
// The HUD's top band, coin counter included, stays undimmed over the open shop.
constexpr float kTopBand = 140.0f;
constexpr glm::vec2 kRowSize{500.0f, ShopContent::kRowHeight};
// Row centres are measured down from the card's top edge, so the first row, 200 high, covers -130
// to -330.
constexpr float kFirstRowY = -230.0f;
constexpr float kRowGap = 15.0f;
constexpr glm::vec2 kPip{64.0f, 24.0f};
// A socket is 72 wide, which leaves 8 between neighbours. Six of them span 5 * 80 + 72 = 472 and
// still fit the 500-wide row; seven would not.
constexpr float kPipStep = 80.0f;
// The name above the pips and the price line below, each clear of them.
constexpr float kPipsY = -5.0f;
constexpr float kBottomLineY = 36.0f;
constexpr glm::vec2 kShopButtonSize{260.0f, 120.0f};
// Above the menu's 320-unit card that holds the start button.
constexpr float kShopButtonBottom = 350.0f;

// A flat pill with a dark rim, so lit and unlit read apart by more than hue.
std::shared_ptr<const Sprite> PipSprite(const char* name, glm::vec4 fill) {
    // The same 8:3 shape as kPip, so the rim keeps an even width when the sprite is scaled to the
    // pip's size.
    constexpr int w = 32, h = 12, rim = 2;
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edge = x < rim || y < rim || x >= w - rim || y >= h - rim;
            const glm::vec4 c = edge ? Palette::outline : fill;
            // Adding 0.5 rounds to the nearest byte, so 0.5 becomes 128. Colour components must
            // lie within 0 to 1 to fit.
            for (int i = 0; i < 4; ++i) rgba.push_back(static_cast<std::uint8_t>(c[i] * 255.0f + 0.5f));
        }
    return std::make_shared<const Sprite>(name, glm::ivec2(w, h), std::move(rgba));
}

const std::shared_ptr<const Sprite>& PipOn() {
    // Built on the first call and shared by every row from then on.
    static const auto sprite = PipSprite("pipOn", Palette::coin);
    return sprite;
}

const std::shared_ptr<const Sprite>& PipOff() {
    static const auto sprite = PipSprite("pipOff", Palette::skate);
    return sprite;
}

// Pointing right, in the row's dark ink.
const std::shared_ptr<const Sprite>& ArrowSprite() {
    // The shaft runs to 0.6, past the head's base at 0.52, so no gap shows between them.
    static const auto sprite = IconPainter(64)
                                   .Stroke({{0.08f, 0.5f}, {0.6f, 0.5f}}, 0.16f, Palette::outline)
                                   .Polygon({{0.96f, 0.5f}, {0.52f, 0.86f}, {0.52f, 0.14f}}, Palette::outline)
                                   .Paint("capArrow", 0.0f, {});
    return sprite;
}

const char* Title(ShopUpgradeItems item) {
    // There is no default label, so a compiler that checks enum switches can point out an item
    // without a title; the return below serves values outside the list.
    switch (item) {
        case ShopUpgradeItems::runSpeed: return "Run speed";
        case ShopUpgradeItems::swimSpeed: return "Swim speed";
        case ShopUpgradeItems::jumpSpeed: return "Hurdle speed";
        case ShopUpgradeItems::maxMultiplier: return "Max multiplier";
        case ShopUpgradeItems::skate: return "Skate speed";
        case ShopUpgradeItems::gymnastics: return "Vault speed";
        case ShopUpgradeItems::jumpinAirSpeed: return "Long jump speed";
    }
    return "Upgrade";
}

// Needs shopPanelHolder to be set. The name must match the one AddShopPanel gives the card;
// without a match, rows land on the panel itself and are measured from its top edge.
Transform& Card(ShopManager& shop) {
    for (Transform* child : shop.shopPanelHolder->transform().children())
        if (child->gameObject().name == "card") return *child;
    return shop.shopPanelHolder->transform();
}

Text& DarkLabel(Scene& s, Transform& parent, std::string name, std::string text, int size, glm::vec2 anchor,
                glm::vec2 position, glm::vec2 box) {
    Text& label = UiParts::Label(s, parent, std::move(name), std::move(text), size, anchor, position, box);
    label.SetColor(Palette::outline);
    label.outline = false;
    return label;
}

// The row's face is the button's own graphic and starts white, the colour the purchase animation
// returns it to.
template <class B>
B& Row(Scene& s, ShopManager& shop, ShopUpgradeItems item, const std::string& saveId, int maxLevel, int pips) {
    // The buttons registered so far pick the slot: none gives -230, one gives -230 - 215 = -445.
    // Anything else put in shopButtons would shift later rows down.
    const float y = kFirstRowY - static_cast<float>(shop.shopButtons.size()) * (kRowSize.y + kRowGap);
    RectTransform& rect =
        UiParts::Rect(s, Card(shop), "upgrade:" + saveId, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, y}, kRowSize);
    Transform& face = rect.transform();
    UiParts::Rounded(rect, glm::vec4(1.0f), true);
    Button& press = rect.gameObject().AddComponent<Button>();
    // B has to provide ShopButton's fields and press handler, and a pointer to it must fit the
    // manager's button list.
    B& button = rect.gameObject().AddComponent<B>();
    button.shopItem = item;
    button.saveId = saveId;
    button.maxLevel = maxLevel;
    button.onSprite = PipOn();
    button.offSprite = PipOff();

    DarkLabel(s, face, "name", Title(item), UiParts::kLabelSize, {0.5f, 1.0f}, {0.0f, -22.0f}, {460.0f, 56.0f});
    // Centres the pips on the row: five start at -160 and end at 160, a single one sits at 0. With
    // zero pips the loop adds nothing.
    const float left = -0.5f * kPipStep * static_cast<float>(pips - 1);
    for (int i = 0; i < pips; ++i) {
        const glm::vec2 at{left + kPipStep * static_cast<float>(i), kPipsY};
        // Made before the pip so that it lies behind it; being 8 larger each way, it shows as a
        // border of 4.
        UiParts::Paint(UiParts::Rect(s, face, "socket" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, at,
                                     kPip + glm::vec2(8.0f)),
                       Palette::outline);
        Image& pip = UiParts::Paint(
            UiParts::Rect(s, face, "pip" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, at, kPip), glm::vec4(1.0f));
        // Every pip starts unlit. The list keeps them in order from left to right.
        pip.SetSprite(button.offSprite);
        button.upgradeImages.emplace_back(pip);
    }

    // The coin rides on the price, so hiding the price at the last level hides it too.
    Text& price = DarkLabel(s, face, "price", "0", UiParts::kLabelSize, {0.5f, 0.0f}, {40.0f, kBottomLineY},
                            {200.0f, 56.0f});
    price.alignment = Text::Alignment::MiddleLeft;
    // With the pivot on the left edge, 40 is where the price begins, so longer prices grow
    // rightwards and the coin stays put, centred at 40 - 34 = 6.
    price.rectTransform()->SetPivot({0.0f, 0.5f});
    UiParts::Coin(s, price.transform(), "coin", {0.0f, 0.5f}, {-34.0f, 0.0f}, 44.0f);
    button.priceText = price;
    Text& full =
        DarkLabel(s, face, "full", "MAX", UiParts::kLabelSize, {0.5f, 0.0f}, {0.0f, kBottomLineY}, {200.0f, 56.0f});
    // Shares the bottom line with the price, so it starts hidden and the button is given the
    // object to switch on.
    full.gameObject().SetActive(false);
    button.fullTextObject = full.gameObject();

    press.onClick.AddListener([&button] { button.OnShopButtonPressed(); });
    // Must come after the row's position is worked out, since it changes the count that the
    // position is based on.
    shop.shopButtons.emplace_back(&button);
    return button;
}
}  // namespace

// The pivot is on the bottom edge, so the button covers 350 to 470 above the menu's bottom.
Button& ShopContent::AddShopButton(Scene& s, Transform& menu, ShopManager& shop) {
    RectTransform& rect = UiParts::Rect(s, menu, "shop", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kShopButtonBottom},
                                        kShopButtonSize);
    UiParts::Rounded(rect, Palette::player, true);
    Button& button = rect.gameObject().AddComponent<Button>();
    UiParts::Coin(s, rect.transform(), "coin", {0.5f, 0.5f}, {-62.0f, 0.0f}, 48.0f);
    UiParts::Label(s, rect.transform(), "label", "Shop", UiParts::kLabelSize, {0.5f, 0.5f}, {30.0f, 0.0f},
                   {160.0f, 60.0f});
    button.onClick.AddListener([&shop] { shop.OnShopButtonPressed(); });
    return button;
}

void ShopContent::AddShopPanel(Scene& s, Transform& canvas, ShopManager& shop) {
    RectTransform& root = UiParts::Fill(s, canvas, "ShopPanel", false);
    // Set before any row is added, because Card() searches this object's children.
    shop.shopPanelHolder = root.gameObject().AddComponent<CanvasGroup>();
    // Opening does not restore the alpha the close faded out; this does.
    root.gameObject().AddComponent<CanvasGroubAlphaAnim>();

    // Every press that misses the card stops here, the band over the coin counter included.
    UiParts::Paint(UiParts::Fill(s, root.transform(), "backdrop"), kClear, true);
    RectTransform& shade = UiParts::Fill(s, root.transform(), "shade");
    // With the pivot at the bottom, the whole 140 comes off the top: on a 1280-high canvas the
    // shade is 1140 high. A centred pivot would take 70 from each end.
    shade.SetPivot({0.5f, 0.0f});
    shade.SetSizeDelta({0.0f, -kTopBand});
    shade.SetAnchoredPosition({0.0f, 0.0f});
    UiParts::Paint(shade, kShade);

    RectTransform& card =
        UiParts::Rect(s, root.transform(), "card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, kCardSize);
    UiParts::Rounded(card, kCard, true);
    UiParts::Label(s, card.transform(), "title", "Shop", UiParts::kTitleSize, {0.5f, 1.0f}, {0.0f, -48.0f},
                   {540.0f, 80.0f});
    // The card has to exist by now, or the row would fall back to the panel root.
    AddMultiplierUpgrade(s, shop, kMultiplierSaveId, kMultiplierMaxLevel);
    Button& exit = UiParts::MainButton(s, card.transform(), ButtonNames::shopExit, "Close", 48.0f);
    exit.onClick.AddListener([&shop] { shop.OnExitShopButtonPressed(); });

    // In canvas pixels, where the bought button is.
    GameObject& burst = s.CreateObject("ShopParticles", &root.transform());
    auto& fx = burst.AddComponent<ParticleEffect>();
    // Nothing is emitted until the effect is played; then a single burst of 30 leaves at time 0,
    // with no steady stream after it. Lifetimes reach 0.7, so some particles outlast the 0.5
    // duration.
    fx.playOnAwake = false;
    fx.loop = false;
    fx.rateOverTime = 0.0f;
    fx.duration = 0.5f;
    fx.bursts = {{0.0f, 30}};
    fx.startLifetime = {0.4f, 0.7f};
    fx.startSpeed = {250.0f, 500.0f};
    fx.startSize = {10.0f, 22.0f};
    fx.startColour = Palette::coin;
    fx.shape = ParticleEffect::Shape::Sphere;
    fx.radius = 20.0f;
    fx.simulationSpace = ParticleEffect::Space::World;
    fx.maxParticles = 40;
    shop.shopParticles = fx;
}

// Call after AddShopPanel. The multiplier row is already registered by then, so the first row
// added here is centred at -445.
ShopButton& ShopContent::AddUpgrade(Scene& s, ShopManager& shop, ShopUpgradeItems item, const std::string& saveId,
                                    int maxLevel, int pips) {
    return Row<ShopButton>(s, shop, item, saveId, maxLevel, pips);
}

Multiplier_ShopButton& ShopContent::AddMultiplierUpgrade(Scene& s, ShopManager& shop, const std::string& saveId,
                                                         int maxLevel) {
    // Levels up to kDefaultLevel are not bought, so they get no pip; maxLevel must be higher for
    // the row to show any.
    auto& button = Row<Multiplier_ShopButton>(s, shop, ShopUpgradeItems::maxMultiplier, saveId, maxLevel,
                                              maxLevel - Multiplier_ShopButton::kDefaultLevel);
    // "x5 -> x6" on the price line's left, the arrow riding with the next cap.
    Transform& face = button.transform();
    // The cap ends at -150 and the next one starts at -104. The arrow, centred 24 left of the
    // latter and 40 wide, covers -148 to -108, just inside that gap.
    Text& now = DarkLabel(s, face, "cap", "x5", UiParts::kLabelSize, {0.5f, 0.0f}, {-150.0f, kBottomLineY},
                          {100.0f, 56.0f});
    now.alignment = Text::Alignment::MiddleRight;
    now.rectTransform()->SetPivot({1.0f, 0.5f});
    Text& next = DarkLabel(s, face, "nextCap", "x6", UiParts::kLabelSize, {0.5f, 0.0f}, {-104.0f, kBottomLineY},
                           {80.0f, 56.0f});
    next.alignment = Text::Alignment::MiddleLeft;
    next.rectTransform()->SetPivot({0.0f, 0.5f});
    Image& arrow = UiParts::Paint(
        UiParts::Rect(s, next.transform(), "arrow", {0.0f, 0.5f}, {0.5f, 0.5f}, {-24.0f, 0.0f}, {40.0f, 28.0f}),
        glm::vec4(1.0f));
    arrow.SetSprite(ArrowSprite());
    button.capText = now;
    button.nextCapText = next;
    return button;
}

TweenAnimation& ShopContent::AddMoneyShake(GameObject& counter, ShopManager& shop) {
    auto& shake = counter.AddComponent<TweenAnimation>();
    shake.kind = TweenAnimation::Kind::ShakePosition;
    shake.duration = 0.5f;
    shake.value = {18.0f, 6.0f, 0.0f};
    shake.vibrato = 30;
    // Waits to be played through the manager's reference. The shake is strongest sideways and has
    // no depth, so the counter stays in its plane.
    shake.autoPlay = false;
    shop.shakeMoneyHolder = shake;
    return shake;
}

}  // namespace medley
