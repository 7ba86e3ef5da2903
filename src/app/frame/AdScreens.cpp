#include "app/frame/AdScreens.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ButtonNames.h"
#include "game/content/Palette.h"
#include "game/content/UiParts.h"

namespace medley {

namespace {
constexpr glm::vec4 kBackdrop = Palette::Rgb(0x101820);
constexpr glm::vec4 kArt = Palette::Rgb(0x0072B2);
constexpr glm::vec4 kBannerInk = Palette::Rgb(0x1A1A1A);

std::string FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded: return "Rewarded ad";
        case AdFormat::RewardedInterstitial: return "Rewarded interstitial";
        case AdFormat::Interstitial: return "Advertisement";
        default: return "Ad";
    }
}

Text& DarkLabel(Text& label) {
    label.outline = false;
    label.SetColor(kBannerInk);
    return label;
}
}  // namespace

AdScreens& AdScreens::Add(Scene& s, SimulatedAdNetwork& network) {
    RectTransform& root = RectTransform::Create(s, "AdCanvas", nullptr);
    root.SetSizeDelta(Screen::kReferenceSize);
    root.gameObject().AddComponent<Canvas>().sortOrder = kSortOrder;
    auto& screens = root.gameObject().AddComponent<AdScreens>();
    screens.network_ = &network;
    Transform& canvas = root.transform();

    // The banner: the network's background colour across the bottom band.
    RectTransform& banner = UiParts::Rect(s, canvas, "AdBanner", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f},
                                          {Screen::kReferenceSize.x, kBannerHeight}, false);
    UiParts::Paint(banner, {1.0f, 1.0f, 1.0f, 1.0f});
    DarkLabel(UiParts::Label(s, banner.transform(), "text", "AD  Medley Gold - race without limits",
                             UiParts::kSmallSize, {0.5f, 0.5f}, {0.0f, 0.0f}, {680.0f, 60.0f}));
    screens.banner_ = banner.gameObject();

    // The card takes every press, as a full-screen ad does.
    RectTransform& card = UiParts::Fill(s, canvas, "AdCard", false);
    UiParts::Paint(card, kBackdrop, true);
    Transform& c = card.transform();
    screens.cardTitle_ = UiParts::Label(s, c, "title", "Advertisement", UiParts::kLabelSize, {0.5f, 1.0f},
                                        {0.0f, -120.0f}, {600.0f, 60.0f});
    RectTransform& art = UiParts::Rect(s, c, "art", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 80.0f}, {560.0f, 560.0f});
    UiParts::Paint(art, kArt);
    UiParts::Label(s, art.transform(), "pitch", "Medley Gold", UiParts::kTitleSize, {0.5f, 0.5f}, {0.0f, 40.0f},
                   {520.0f, 90.0f});
    UiParts::Label(s, art.transform(), "line", "Every lane. Every race.", UiParts::kSmallSize, {0.5f, 0.5f},
                   {0.0f, -40.0f}, {520.0f, 48.0f});
    screens.countdown_ = UiParts::Label(s, c, "countdown", "", UiParts::kLabelSize, {0.5f, 0.0f}, {0.0f, 300.0f},
                                        {600.0f, 60.0f});
    Button& close = UiParts::MainButton(s, c, ButtonNames::adClose, "Close", 120.0f);
    close.onClick.AddListener([&screens] { screens.network_->CloseShowingAd(); });
    screens.card_ = card.gameObject();

    RectTransform& debugger = UiParts::Fill(s, canvas, "AdDebugger", false);
    UiParts::Paint(debugger, kBackdrop, true);
    Transform& d = debugger.transform();
    UiParts::Label(s, d, "title", "Mediation debugger", UiParts::kLabelSize, {0.5f, 1.0f}, {0.0f, -90.0f},
                   {640.0f, 60.0f});
    Text& list = UiParts::Label(s, d, "units", "", UiParts::kSmallSize, {0.5f, 0.5f}, {0.0f, 80.0f},
                                {660.0f, 800.0f});
    list.alignment = Text::Alignment::UpperLeft;
    screens.debuggerList_ = list;
    Button& done = UiParts::MainButton(s, d, ButtonNames::adDebuggerClose, "Done", 120.0f);
    done.onClick.AddListener([&screens] { screens.network_->CloseDebugger(); });
    screens.debugger_ = debugger.gameObject();

    screens.Refresh();
    return screens;
}

void AdScreens::Update() { Refresh(); }

void AdScreens::Refresh() {
    const SimulatedAdNetwork& n = *network_;
    banner_->SetActive(n.bannerShown());
    if (const auto ad = n.showingAd()) {
        card_->SetActive(true);
        cardTitle_->SetText(FormatName(ad->format));
        const int left = static_cast<int>(std::ceil(ad->secondsLeft));
        if (ad->rewarded) countdown_->SetText(left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned!");
        else countdown_->SetText(left > 0 ? "Ends in " + std::to_string(left) + " s" : "");
    } else {
        card_->SetActive(false);
    }
    debugger_->SetActive(n.debuggerOpen());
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
