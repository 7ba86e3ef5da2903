/*
 * Builds the menu's share and rate buttons, the web link buttons and the toast that answers a
 * share. Each builder lays out its rectangles through UiParts, adds the component that does the
 * work and, for a button, a listener that calls it. The listeners hold plain references, so what
 * they call must live as long as the button can be pressed. The glyphs are painted in code by
 * IconPainter, in coordinates from 0 to 1 across the picture.
 */
#include "game/content/ServiceContent.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/content/IconPainter.h"
#include "game/content/Palette.h"
#include "game/content/UiParts.h"
#include "game/services/OpenLinkButton.h"
#include "game/services/RateUsButton.h"
#include "game/services/ScreenCaptureUtil.h"
#include "game/ui/ShareToast.h"

namespace medley {

namespace {
// From the menu's centre line to the middle of either button: with faces 120 wide, each covers 190
// to 310 on its side.
constexpr float kFromCentre = 250.0f;
constexpr glm::vec2 kLinkTouch{280.0f, 100.0f};
// A quiet face: a way out of the game is not what the panel wants pressed.
constexpr glm::vec4 kLinkFace = Palette::Rgb(0x3A5068);

// The pictures over the buttons' words, upper half of the face.
std::shared_ptr<const Sprite> ShareGlyph() {
    // Three joined dots: the sign players know for "send this on".
    const glm::vec2 top{0.66f, 0.78f}, left{0.34f, 0.5f}, bottom{0.66f, 0.22f};
    return IconPainter(96)
        .Stroke({top, left, bottom}, 0.07f, Palette::laneLine)
        .Disc(top, 0.13f, Palette::laneLine)
        .Disc(left, 0.13f, Palette::laneLine)
        .Disc(bottom, 0.13f, Palette::laneLine)
        .Paint("shareGlyph", 0.0f, {});
}

std::shared_ptr<const Sprite> RateGlyph() {
    std::vector<glm::vec2> star;
    for (int i = 0; i < 10; ++i) {
        const float a = glm::half_pi<float>() + static_cast<float>(i) * glm::pi<float>() / 5.0f;
        const float r = i % 2 == 0 ? 0.44f : 0.19f;
        star.push_back({0.5f + r * std::cos(a), 0.46f + r * std::sin(a)});
    }
    return IconPainter(96).Polygon(star, Palette::coin).Paint("rateGlyph", 0.04f, Palette::outline);
}

// The button stands on the menu's bottom edge, x from the centre and bottom above the edge.
// Picture and word are children of the face that Raised makes, not of the outer rectangle. The
// picture hangs 8 below the face's top. The word's pivot is put on its own bottom edge, so that
// its offset of 10 is the gap beneath it.
Button& IconButton(Scene& s, Transform& menu, const char* name, const char* word, float x, float bottom,
                   const glm::vec4& colour, const std::shared_ptr<const Sprite>& glyph) {
    RectTransform& rect =
        UiParts::Rect(s, menu, name, {0.5f, 0.0f}, {0.5f, 0.0f}, {x, bottom}, ServiceContent::kFaceSize);
    Button& button = UiParts::Raised(s, rect, colour);
    Transform& face = UiParts::FaceOf(button);
    UiParts::Paint(UiParts::Rect(s, face, "glyph", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -8.0f}, {60.0f, 60.0f}),
                   glm::vec4(1.0f))
        .SetSprite(glyph);
    UiParts::Label(s, face, "label", word, UiParts::kSmallSize, {0.5f, 0.0f}, {0.0f, 10.0f},
                   {ServiceContent::kFaceSize.x, 36.0f})
        .rectTransform()
        ->SetPivot({0.5f, 0.0f});
    return button;
}
}  // namespace

// The caller's capture is kept by reference in the share button's listener, so it must outlive
// that button.
RateUsButton& ServiceContent::AddShareAndRate(Scene& s, Transform& menu, ScreenCaptureUtil& capture, float bottom) {
    // Painted once and kept: every level's load builds the menu again.
    static const auto share = ShareGlyph(), rate = RateGlyph();
    IconButton(s, menu, "share", "Share", -kFromCentre, bottom, Palette::opponentB, share)
        .onClick.AddListener([&capture] { capture.CaptureScreen(); });
    Button& rateButton = IconButton(s, menu, "rate", "Rate", kFromCentre, bottom, Palette::opponentA, rate);
    // The component sits on the button's own object, beside the listener that refers to it.
    auto& rater = rateButton.gameObject().AddComponent<RateUsButton>();
    rateButton.onClick.AddListener([&rater] { rater.OnButtonPressed(); });
    return rater;
}

OpenLinkButton& ServiceContent::AddLink(Scene& s, Transform& parent, std::string name, std::string label,
                                        glm::vec2 position, std::string link) {
    RectTransform& touch = UiParts::Rect(s, parent, std::move(name), {0.5f, 1.0f}, {0.5f, 0.5f}, position, kLinkTouch);
    Button& button = UiParts::Raised(s, touch, kLinkFace);
    // The label is shorter than the touch area by the button's depth, to fit the raised face.
    UiParts::Label(s, UiParts::FaceOf(button), "label", std::move(label), UiParts::kSmallSize, {0.5f, 0.5f},
                   {0.0f, 0.0f}, kLinkTouch - glm::vec2(0.0f, UiParts::kButtonDepth));
    auto& opener = touch.gameObject().AddComponent<OpenLinkButton>();
    opener.link = std::move(link);
    button.onClick.AddListener([&opener] { opener.OnButtonPressed(); });
    return opener;
}

// The component sits on the root and is given the view as a separate child, so switching the view
// off does not switch off the object that has to bring it back. The words start empty.
ShareToast& ServiceContent::AddShareToast(Scene& s, Transform& canvas) {
    RectTransform& root = UiParts::Rect(s, canvas, "ShareToast", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -148.0f},
                                        {420.0f, 84.0f});
    auto& toast = root.gameObject().AddComponent<ShareToast>();
    RectTransform& view = UiParts::Fill(s, root.transform(), "view", false);
    UiParts::Rounded(view, Palette::Rgb(0x101820, 0.85f));
    toast.group = view.gameObject().AddComponent<CanvasGroup>();
    toast.words = UiParts::Label(s, view.transform(), "words", "", UiParts::kLabelSize, {0.5f, 0.5f}, {0.0f, 0.0f},
                                 {400.0f, 84.0f});
    toast.view = view.gameObject();
    return toast;
}

}  // namespace medley
