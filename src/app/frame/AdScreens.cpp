/*
 * Builds the canvas that shows the simulated ad network's state and keeps the two in step. Add
 * makes the banner, the full-screen ad card and the debugger panel once, stores references to the
 * parts that change, and ends with a Refresh. Update then calls Refresh each frame, which reads
 * the network, switches parts on or off and rewrites their texts. Presses go the other way: the
 * button listeners call the network, and the screen follows when a later Refresh sees the result.
 * The network must outlive the component, which holds a plain pointer to it.
 */
#include "app/frame/AdScreens.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/content/ButtonNames.h"
#include "game/content/IconPainter.h"
#include "game/content/Palette.h"
#include "game/content/StateIcons.h"
#include "game/content/UiParts.h"

namespace medley {

namespace {
constexpr glm::vec4 kBackdrop = Palette::Rgb(0x101820);
constexpr glm::vec4 kBannerInk = Palette::Rgb(0x1A1A1A);
constexpr glm::vec4 kInstall = Palette::opponentB;
constexpr glm::vec2 kRing{96.0f, 96.0f};
constexpr glm::vec2 kHero{420.0f, 420.0f};

// For text on the white banner. Returns the label it was given, so it can wrap the call that makes
// it.
Text& DarkLabel(Text& label) {
    label.outline = false;
    label.SetColor(kBannerInk);
    return label;
}

// The house game's poster sky: deep blue at the top to a warm gold at the foot.
std::shared_ptr<const Sprite> PosterSky() {
    // A function-local static: the pixels are computed on the first call, and later scene loads
    // get the same sprite.
    static const std::shared_ptr<const Sprite> sprite = [] {
        constexpr int kRows = 64;
        const glm::vec4 top = Palette::Rgb(0x14306B), bottom = Palette::Rgb(0xF2A33A);
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < kRows; ++y) {
            const float t = static_cast<float>(y) / (kRows - 1);  // rows from the bottom up
            // Smoothstep flattens the blend at both ends. Row 0 has t = 0, the pure bottom colour,
            // and row 63 has t = 1, the pure top; at row 21 t is 1/3 and the weight 1/9 × 7/3,
            // about 0.26.
            const glm::vec4 c = glm::mix(bottom, top, t * t * (3.0f - 2.0f * t));
            // Two equal columns by 64 rows by four channels give 512 bytes, matching the size
            // passed to the sprite. lround keeps a channel that blends to just under 1 at 255,
            // where a plain cast would drop it to 254.
            for (int x = 0; x < 2; ++x)
                for (int i = 0; i < 4; ++i) rgba.push_back(static_cast<std::uint8_t>(std::lround(c[i] * 255.0f)));
        }
        return std::make_shared<const Sprite>("posterSky", glm::ivec2(2, kRows), std::move(rgba));
    }();
    return sprite;
}

// A gold medal on its ribbon with a shine, the house game's promise.
std::shared_ptr<const Sprite> Medal() {
    static const std::shared_ptr<const Sprite> sprite = IconPainter(256)
                                                            .Polygon({{0.30f, 0.98f}, {0.46f, 0.98f}, {0.56f, 0.55f}, {0.42f, 0.50f}},
                                                                     Palette::player)
                                                            .Polygon({{0.70f, 0.98f}, {0.54f, 0.98f}, {0.44f, 0.55f}, {0.58f, 0.50f}},
                                                                     Palette::Rgb(0xD55E00))
                                                            .Disc({0.5f, 0.36f}, 0.30f, Palette::Rgb(0xE6B422))
                                                            .Disc({0.5f, 0.36f}, 0.23f, Palette::coin)
                                                            .Stroke({{0.38f, 0.42f}, {0.44f, 0.52f}}, 0.03f,
                                                                    Palette::Rgb(0xFFFBD6))
                                                            .Paint("adMedal", 0.015f, Palette::outline);
    return sprite;
}

std::shared_ptr<const Sprite> Star() {
    static const std::shared_ptr<const Sprite> sprite = [] {
        std::vector<glm::vec2> star;
        // Ten corners 36 degrees apart, starting straight up: even ones on the outer radius, odd
        // ones on the inner, which makes five points. Corner 0 lies at (0.5, 0.94), corner 1 at
        // 126 degrees on the 0.2 radius.
        for (int i = 0; i < 10; ++i) {
            const float a = glm::half_pi<float>() + static_cast<float>(i) * glm::pi<float>() / 5.0f;
            const float r = i % 2 == 0 ? 0.46f : 0.2f;
            star.push_back({0.5f + r * std::cos(a), 0.48f + r * std::sin(a)});
        }
        return IconPainter(64).Polygon(star, Palette::coin).Paint("adStar", 0.03f, Palette::outline);
    }();
    return sprite;
}

// A round ring; cut by a radial fill it shows the time left.
std::shared_ptr<const Sprite> Ring() {
    static const std::shared_ptr<const Sprite> sprite = [] {
        std::vector<glm::vec2> circle;
        // Runs to 64 inclusive, so the last point falls on the first and the stroke closes.
        for (int i = 0; i <= 64; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / 64.0f;
            circle.push_back({0.5f + 0.42f * std::cos(a), 0.5f + 0.42f * std::sin(a)});
        }
        // White, so the image that shows it decides the tint: the track is faint white, the part
        // left full white.
        return IconPainter(128).Stroke(circle, 0.06f, glm::vec4(1.0f)).Paint("adRing", 0.0f, {});
    }();
    return sprite;
}

std::shared_ptr<const Sprite> Dot() {
    static const std::shared_ptr<const Sprite> sprite =
        IconPainter(64).Disc({0.5f, 0.5f}, 0.48f, glm::vec4(1.0f)).Paint("adDot", 0.0f, {});
    return sprite;
}

// The creative over the poster's sky: the house game's name, its stars and an install button that
// does nothing here (the simulated network has no store to send anyone to).
void AddCreative(Scene& s, Transform& card) {
    // Sun rays behind the medal, and the three racers of the house game under it.
    RectTransform& glow = UiParts::Rect(s, card, "glow", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 200.0f}, {560.0f, 560.0f});
    UiParts::Paint(glow, {1.0f, 0.86f, 0.35f, 0.35f}).SetSprite(Dot());
    UiParts::Paint(UiParts::Rect(s, card, "medal", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 210.0f}, kHero), glm::vec4(1.0f))
        .SetSprite(Medal());
    const PlayerState sports[] = {PlayerState::swimming, PlayerState::runningNormal, PlayerState::skateBoard};
    for (int i = 0; i < 3; ++i) {
        // Centres at -170, 0 and 170 with chips 140 wide leave gaps of 30.
        RectTransform& chip = UiParts::Rect(s, card, "sport", {0.5f, 0.5f}, {0.5f, 0.5f},
                                            {-170.0f + 170.0f * static_cast<float>(i), -60.0f}, {140.0f, 140.0f});
        UiParts::Rounded(chip, Palette::Rgb(0xFFFFFF, 0.22f));
        UiParts::Paint(UiParts::Rect(s, chip.transform(), "icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                     {110.0f, 110.0f}),
                       glm::vec4(1.0f))
            .SetSprite(StateIcons::For(sports[i]));
    }
    UiParts::Label(s, card, "pitch", "Medley Gold", UiParts::kTitleSize, {0.5f, 0.5f}, {0.0f, -200.0f},
                   {640.0f, 96.0f});
    UiParts::Label(s, card, "line", "Every lane. Every race. No ads.", UiParts::kSmallSize, {0.5f, 0.5f},
                   {0.0f, -262.0f}, {640.0f, 44.0f});
    // Star centres run -170, -118, -66, -14 and 38. The last star ends at 61, clear of the rating
    // label, which is 90 wide round 130 and so begins at 85.
    for (int i = 0; i < 5; ++i)
        UiParts::Paint(UiParts::Rect(s, card, "star", {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {-170.0f + 52.0f * static_cast<float>(i), -330.0f}, {46.0f, 46.0f}),
                       glm::vec4(1.0f))
            .SetSprite(Star());
    UiParts::Label(s, card, "rating", "4.8", UiParts::kLabelSize, {0.5f, 0.5f}, {130.0f, -330.0f}, {90.0f, 50.0f});
    RectTransform& install =
        UiParts::Rect(s, card, "install", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 170.0f}, UiParts::kMainButtonSize);
    Button& play = UiParts::Raised(s, install, kInstall);
    UiParts::Label(s, UiParts::FaceOf(play), "label", "Play free", UiParts::kLabelSize, {0.5f, 0.5f}, {0.0f, 0.0f},
                   UiParts::kMainButtonSize);
    // The corner tag every ad wears.
    RectTransform& tag = UiParts::Rect(s, card, "tag", {0.0f, 1.0f}, {0.0f, 1.0f}, {24.0f, -30.0f}, {64.0f, 40.0f});
    UiParts::Rounded(tag, Palette::Rgb(0x000000, 0.45f));
    UiParts::Label(s, tag.transform(), "label", "Ad", UiParts::kSmallSize, {0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 40.0f});
}
}  // namespace

// The network is set early and Refresh comes last, because Refresh follows network_ and the stored
// references without a test. A new part that Refresh touches has to be made before that final
// call.
AdScreens& AdScreens::Add(Scene& s, SimulatedAdNetwork& network) {
    RectTransform& root = RectTransform::Create(s, "AdCanvas", nullptr);
    root.SetSizeDelta(Screen::kReferenceSize);
    Canvas& adCanvas = root.gameObject().AddComponent<Canvas>();
    adCanvas.sortOrder = kSortOrder;
    auto& screens = root.gameObject().AddComponent<AdScreens>();
    screens.network_ = &network;
    Transform& canvas = root.transform();
    // What a phone keeps for itself (a notch, a home indicator) the screens cover but put nothing in.
    const auto safeArea = [&](Transform& parent, const char* name) -> Transform& {
        RectTransform& area = UiParts::Fill(s, parent, name);
        // The canvas is given the area's address, so the area has to exist as long as the canvas
        // uses it. The card and the debugger paint their backdrop on the parent and put their
        // content in here.
        adCanvas.safeAreas.push_back(&area);
        return area.transform();
    };

    // The banner: the network's background colour across the bottom band, over the HUD's.
    RectTransform& banner = UiParts::BottomBand(s, safeArea(canvas, "AdBannerArea"), "AdBanner", kBannerHeight,
                                                {1.0f, 1.0f, 1.0f, 1.0f}, false);
    DarkLabel(UiParts::Label(s, banner.transform(), "text", "AD  Medley Gold - race without limits",
                             UiParts::kSmallSize, {0.5f, 0.5f}, {0.0f, 0.0f}, {680.0f, 60.0f}));
    screens.banner_ = banner.gameObject();

    // The card takes every press, as a full-screen ad does.
    RectTransform& card = UiParts::Fill(s, canvas, "AdCard", false);
    UiParts::Paint(card, kBackdrop, true);
    // The poster's sky covers the whole screen; the rest keeps to the safe area.
    UiParts::Paint(UiParts::Fill(s, card.transform(), "sky"), glm::vec4(1.0f)).SetSprite(PosterSky());
    Transform& c = safeArea(card.transform(), "safe");
    AddCreative(s, c);
    screens.countdown_ = UiParts::Label(s, c, "countdown", "", UiParts::kLabelSize, {0.5f, 1.0f}, {0.0f, -50.0f},
                                        {420.0f, 48.0f});

    // Top right: the ring of time left round its seconds, and in its place, once the ad may close,
    // the close button.
    RectTransform& ring = UiParts::Rect(s, c, "ring", {1.0f, 1.0f}, {1.0f, 1.0f}, {-24.0f, -24.0f}, kRing);
    UiParts::Paint(UiParts::Fill(s, ring.transform(), "track"), {1.0f, 1.0f, 1.0f, 0.25f}).SetSprite(Ring());
    // Lies over the faint full track at the same size; Refresh cuts it to the share of time left.
    Image& left = UiParts::Paint(UiParts::Fill(s, ring.transform(), "left"), glm::vec4(1.0f));
    left.SetSprite(Ring());
    left.type = Image::Type::Filled;
    left.fillMethod = Image::FillMethod::Radial360;
    left.fillOrigin = 2;
    left.fillClockwise = true;
    screens.ringLeft_ = left;
    screens.ringSeconds_ =
        UiParts::Label(s, ring.transform(), "seconds", "", UiParts::kLabelSize, {0.5f, 0.5f}, {0.0f, 0.0f}, kRing);
    screens.ring_ = ring.gameObject();

    RectTransform& closeRect =
        UiParts::Rect(s, c, ButtonNames::adClose, {1.0f, 1.0f}, {1.0f, 1.0f}, {-16.0f, -16.0f}, {120.0f, 120.0f}, false);
    // Fully transparent but still takes presses, so the close button answers over 120 by 120 units
    // while its visible face is 84 across.
    UiParts::Paint(closeRect, glm::vec4(0.0f), true);
    Image& closeFace = UiParts::Paint(
        UiParts::Rect(s, closeRect.transform(), "face", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {84.0f, 84.0f}),
        Palette::Rgb(0x000000, 0.55f));
    closeFace.SetSprite(Dot());
    UiParts::Label(s, closeFace.transform(), "x", "X", UiParts::kLabelSize, {0.5f, 0.5f}, {0.0f, 0.0f}, {84.0f, 84.0f});
    Button& close = closeRect.gameObject().AddComponent<Button>();
    close.targetGraphic = closeFace;
    // The captured reference stays good as long as the button does, since both belong to the same
    // canvas tree. The press only tells the network; the card goes when Refresh no longer finds an
    // ad.
    close.onClick.AddListener([&screens] { screens.network_->CloseShowingAd(); });
    screens.close_ = closeRect.gameObject();

    // Before then the viewer may still leave, as on a phone, and gives up the reward.
    RectTransform& skip =
        UiParts::Rect(s, c, "ad-skip", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, {360.0f, 96.0f});
    UiParts::Paint(skip, glm::vec4(0.0f), true);
    UiParts::Label(s, skip.transform(), "label", "Skip ad", UiParts::kSmallSize, {0.5f, 0.5f}, {0.0f, 0.0f},
                   {360.0f, 96.0f})
        .SetColor({1.0f, 1.0f, 1.0f, 0.7f});
    // Makes the same call as the close button, so it is left to the network to tell an early exit
    // from a finished ad.
    skip.gameObject().AddComponent<Button>().onClick.AddListener([&screens] { screens.network_->CloseShowingAd(); });
    screens.skip_ = skip.gameObject();
    screens.card_ = card.gameObject();

    RectTransform& debugger = UiParts::Fill(s, canvas, "AdDebugger", false);
    UiParts::Paint(debugger, kBackdrop, true);
    Transform& d = safeArea(debugger.transform(), "safe");
    UiParts::Label(s, d, "title", "Mediation debugger", UiParts::kLabelSize, {0.5f, 1.0f}, {0.0f, -90.0f},
                   {640.0f, 60.0f});
    Text& list = UiParts::Label(s, d, "units", "", UiParts::kSmallSize, {0.5f, 0.5f}, {0.0f, 80.0f},
                                {660.0f, 800.0f});
    list.alignment = Text::Alignment::UpperLeft;
    screens.debuggerList_ = list;
    Button& done = UiParts::MainButton(s, d, ButtonNames::adDebuggerClose, "Done", 120.0f);
    done.onClick.AddListener([&screens] { screens.network_->CloseDebugger(); });
    screens.debugger_ = debugger.gameObject();

    // Sets the state at once: a scene loaded while the banner or an ad is up shows the right parts
    // before the first Update.
    screens.Refresh();
    return screens;
}

void AdScreens::Update() { Refresh(); }

// Derives everything from the network's present state and remembers nothing between frames, so an
// extra call changes nothing and a missed change is caught up by the next one.
void AdScreens::Refresh() {
    const SimulatedAdNetwork& n = *network_;
    banner_->SetActive(n.bannerShown());
    if (const auto ad = n.showingAd()) {
        card_->SetActive(true);
        const bool done = ad->secondsLeft <= 0.0;
        // Rounds up, so the number stays above 0 while time remains: 4.2 s shows 5 and 0.3 s shows
        // 1.
        const int left = static_cast<int>(std::ceil(ad->secondsLeft));
        if (ad->rewarded) countdown_->SetText(done ? "Reward earned!" : "Reward in " + std::to_string(left) + " s");
        else countdown_->SetText("");
        ring_->SetActive(!done);
        // An ad 30 s long with 7.5 s left fills a quarter. The test keeps a length of zero from
        // being divided by.
        ringLeft_->SetFillAmount(ad->seconds > 0.0 ? static_cast<float>(ad->secondsLeft / ad->seconds) : 0.0f);
        ringSeconds_->SetText(std::to_string(left));
        close_->SetActive(done);
        // Skip and close are never on together. An ad without a reward shows neither until its
        // time is up, so these buttons give no early way out of it.
        skip_->SetActive(!done && ad->rewarded);
    } else {
        // Hiding the card hides everything on it. Its texts stay as they were; the branch above
        // sets them anew for the next ad.
        card_->SetActive(false);
    }
    debugger_->SetActive(n.debuggerOpen());
    // The list is built anew each frame while open, so changes of state show as they happen; a
    // closed debugger costs no string work.
    if (n.debuggerOpen()) {
        std::string text = std::string("SDK ") + (n.initialized() ? "initialised" : "starting") + "\n";
        for (const SimulatedAdNetwork::Unit& u : n.units()) {
            text += "\n" + std::string(ToString(u.format)) + "  " + u.id + "\n   " + std::string(ToString(u.state));
            if (u.lastError) text += "  (" + std::string(ToString(*u.lastError)) + ")";
        }
        debuggerList_->SetText(text);
    }
}

}  // namespace medley
