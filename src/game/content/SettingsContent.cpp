/*
 * Builds the settings panel, its gear and the SettingsHolder that runs them. The holder gets the
 * sprites first, then the toggle rows, which read those sprites and store their images back in it,
 * and at the end the gear. Button presses go to the holder's methods through listeners that keep a
 * reference to it. Two buttons go elsewhere: the link opens through ServiceContent, and the ads
 * button is handed to the AdsManager.
 */
#include "game/content/SettingsContent.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/content/ButtonNames.h"
#include "game/content/IconPainter.h"
#include "game/content/Palette.h"
#include "game/content/PanelContent.h"
#include "game/content/ServiceContent.h"
#include "game/content/UiParts.h"
#include "game/services/AdsManager.h"
#include "game/ui/SettingsHolder.h"

namespace medley {

namespace {
constexpr glm::vec4 kQuiet{0.0f, 0.0f, 0.0f, 0.45f};
// Touch areas a fingertip wide, round faces that look lighter.
constexpr glm::vec2 kGearTouch{120.0f, 120.0f};
// Centred in its touch area of 120, the gear leaves 18 on each side that can be pressed but shows
// nothing.
constexpr glm::vec2 kGear{84.0f, 84.0f};
// As tall as kRowStep, so the touch areas of neighbouring rows meet without overlapping: the first
// covers 150 to 265 below the card's top, the second 265 to 380. Change the two together.
constexpr glm::vec2 kToggleTouch{180.0f, 115.0f};
constexpr glm::vec2 kToggle{140.0f, 70.0f};
// Leaves 5 above and below the knob within the 70 of kToggle's height.
constexpr float kKnob = 60.0f;
// Taller than the other panels' cards: three rows and two buttons.
constexpr glm::vec2 kCardSize{580.0f, 860.0f};
constexpr float kFirstRowY = -150.0f;
constexpr float kRowStep = 115.0f;
constexpr glm::vec2 kReload{300.0f, 100.0f};
constexpr glm::vec2 kDebuggerTouch{110.0f, 110.0f};
constexpr glm::vec2 kDebugger{64.0f, 64.0f};
// The gap under the close button; the restart button is placed from it too, at 48 + 160 = 208
// above the card's bottom, and reaches up to 308.
constexpr float kButtonBottom = 48.0f;

// Walks once round the centre in 32 steps of 11.25 degrees, four to a tooth, and lays a disc over
// the middle as the hub.
std::shared_ptr<const Sprite> Gear() {
    std::vector<glm::vec2> outline;
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth * 4; ++i) {
        // Each tooth: two points out, two in, so the teeth have flat tops.
        const float a = (static_cast<float>(i) - 0.5f) * glm::two_pi<float>() / (kTeeth * 4);
        // For i = 0 and 1 the angles are about -5.6 and 5.6 degrees at radius 0.46, the flat top
        // of a tooth centred on angle 0; i = 2 and 3, at about 16.9 and 28.1 degrees, drop to 0.34
        // for the gap. The half step taken off the angle is what centres the tooth.
        const float r = (i % 4 < 2) ? 0.46f : 0.34f;
        outline.push_back({0.5f + r * std::cos(a), 0.5f + r * std::sin(a)});
    }
    return IconPainter(96)
        .Polygon(outline, Palette::laneLine)
        .Disc({0.5f, 0.5f}, 0.14f, Palette::skate)
        .Paint("gear", 0.05f, Palette::outline);
}

// The box is 0.46 high and its corners are rounded by half of that, 0.23, so the ends become half
// circles.
std::shared_ptr<const Sprite> Pill(const char* name, glm::vec4 colour) {
    // Inset by the rim, which would otherwise be cut at the picture's edge.
    return IconPainter(128).Box({0.03f, 0.27f}, {0.97f, 0.73f}, 0.23f, colour).Paint(name, 0.03f, Palette::outline);
}

// A radius of 0.44 with a rim of 0.05 ends at 0.49 at most, just inside the picture's edge at 0.5.
std::shared_ptr<const Sprite> Knob(const char* name, glm::vec4 colour) {
    return IconPainter(64).Disc({0.5f, 0.5f}, 0.44f, colour).Paint(name, 0.05f, Palette::outline);
}

// One labelled row: a fingertip-sized touch area around the toggle's background, on which the knob
// rides.
Button& ToggleRow(Scene& s, Transform& card, const char* name, const char* label, float y, SettingsHolder& settings,
                  Ref<Image>& holder, Ref<Image>& knob) {
    Text& text = UiParts::Label(s, card, std::string(name) + "-label", label, UiParts::kLabelSize, {0.5f, 1.0f},
                                {-90.0f, y}, {320.0f, kToggleTouch.y});
    // Left-aligned so that labels of different lengths start at the same x in the three rows.
    text.alignment = Text::Alignment::MiddleLeft;
    RectTransform& touch = UiParts::Rect(s, card, name, {0.5f, 1.0f}, {0.5f, 1.0f}, {170.0f, y}, kToggleTouch);
    // Fully transparent paint over the whole touch area, which is larger than the toggle that
    // shows.
    UiParts::Paint(touch, glm::vec4(0.0f), true);
    RectTransform& face =
        UiParts::Rect(s, touch.transform(), "holder", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, kToggle);
    Image& back = UiParts::Paint(face, {1, 1, 1, 1});
    // The row is built in its "on" look: green background, active knob, knob at kKnobX. The
    // sprites are read here, so settings must already hold them when the row is made.
    back.SetSprite(settings.holderGreen);
    // The parameter is one of the holder's own members, so this is how settings learns which image
    // belongs to which toggle.
    holder = back;
    RectTransform& k = UiParts::Rect(s, face.transform(), "knob", {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {SettingsHolder::kKnobX, 0.0f}, {kKnob, kKnob});
    Image& dot = UiParts::Paint(k, {1, 1, 1, 1});
    dot.SetSprite(settings.activeSprite);
    knob = dot;
    // The button goes on the touch area, not on the smaller face, and is returned without a
    // listener for the caller to add.
    return touch.gameObject().AddComponent<Button>();
}
}  // namespace

SettingsHolder& SettingsContent::Add(Scene& s, Transform& canvas, AdsManager& ads, const std::string& moreGames) {
    // The holder has an object of its own, with no size, beside the panel: the panel can be
    // switched off without switching off the component that opens it again.
    auto& settings = UiParts::Rect(s, canvas, "SettingsHolder", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f})
                         .gameObject()
                         .AddComponent<SettingsHolder>();
    // Painted once and kept: every level's load builds the panel again.
    static const auto green = Pill("holderGreen", Palette::opponentB), grey = Pill("holderGrey", Palette::skate);
    static const auto on = Knob("knobOn", Palette::laneLine), off = Knob("knobOff", Palette::stand);
    static const auto gear = Gear();
    // These four must be set before the first ToggleRow below, which copies two of them into its
    // images.
    settings.holderGreen = green;
    settings.holderGrey = grey;
    settings.activeSprite = on;
    settings.notActiveSprite = off;

    RectTransform& panel = UiParts::Fill(s, canvas, "SettingsPanel", false);
    settings.buttonsHolder = panel.gameObject();
    RectTransform& cardRect = PanelContent::Card(s, panel, "Settings");
    // Replaces the size that PanelContent::Card gave the card; the rows and buttons below are
    // placed for this height.
    cardRect.SetSizeDelta(kCardSize);
    Transform& card = cardRect.transform();

    // The last two arguments choose which pair of the holder's images the row fills. They must
    // match the method in the listener, or a press would change the look of another row.
    ToggleRow(s, card, "sfx", "Sound effects", kFirstRowY, settings, settings.volumeImage, settings.volumeStateImage)
        .onClick.AddListener([&settings] { settings.OnSFXSoundButtonPressed(); });
    ToggleRow(s, card, "music", "Music", kFirstRowY - kRowStep, settings, settings.musicImage, settings.musicStateImage)
        .onClick.AddListener([&settings] { settings.OnMusicButtonPressed(); });
    ToggleRow(s, card, "vibration", "Vibration", kFirstRowY - 2.0f * kRowStep, settings, settings.vibrateImage,
              settings.vibrateStateImage)
        .onClick.AddListener([&settings] { settings.OnVibrateButtonPressed(); });

    ServiceContent::AddLink(s, card, "link", "More games", {0.0f, kFirstRowY - 3.0f * kRowStep}, moreGames);

    RectTransform& reload =
        UiParts::Rect(s, card, "reload", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kButtonBottom + 160.0f}, kReload);
    UiParts::Rounded(reload, Palette::player, true);
    UiParts::Label(s, reload.transform(), "label", "Restart level", UiParts::kLabelSize, {0.5f, 0.5f}, {0.0f, 0.0f},
                   kReload);
    reload.gameObject().AddComponent<Button>().onClick.AddListener([&settings] { settings.OnReloadButtonPressed(); });

    Button& close = UiParts::MainButton(s, card, ButtonNames::settingsClose, "Close", kButtonBottom);
    close.onClick.AddListener([&settings] { settings.CloseSettings(); });

    // For whoever tests the ad set-up: a fingertip to touch, small print in the card's top corner,
    // beside the title and away from anything a player aims for.
    RectTransform& debugger =
        UiParts::Rect(s, card, "ads-debugger", {1.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, kDebuggerTouch);
    UiParts::Paint(debugger, glm::vec4(0.0f), true);
    RectTransform& face =
        UiParts::Rect(s, debugger.transform(), "face", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, kDebugger);
    UiParts::Paint(face, kQuiet);
    UiParts::Label(s, face.transform(), "label", "Ads", UiParts::kSmallSize, {0.5f, 0.5f}, {0.0f, 0.0f}, kDebugger);
    // No listener is added here: the manager receives the button itself.
    ads.mediationDebuggerButton = debugger.gameObject().AddComponent<Button>();

    // Made after the panel, as a child of the canvas and not of the card, so the gear stays within
    // reach while the settings are open and does not vanish with the panel when they close.
    RectTransform& gearRect = UiParts::Rect(s, canvas, "settings", {0.0f, 1.0f}, {0.0f, 1.0f}, {8.0f, -16.0f}, kGearTouch);
    UiParts::Paint(gearRect, glm::vec4(0.0f), true);
    UiParts::Paint(UiParts::Rect(s, gearRect.transform(), "face", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, kGear),
                   {1, 1, 1, 1})
        .SetSprite(gear);
    gearRect.gameObject().AddComponent<Button>().onClick.AddListener([&settings] { settings.OnSettingsButtonPressed(); });
    settings.settingsButton = gearRect.gameObject();
    return settings;
}

}  // namespace medley
