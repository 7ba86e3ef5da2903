#include "app/frame/PauseOverlay.h"

#include "app/frame/FrameClock.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/content/Palette.h"
#include "game/content/UiParts.h"
#include "game/core/GameManager.h"

namespace medley {

namespace {
constexpr const char* kName = "PauseOverlay";
constexpr const char* kResume = "pause-resume";
constexpr const char* kMenu = "pause-menu";
constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.6f};
constexpr glm::vec4 kCard = Palette::Rgb(0x1F2D3D);

// A main-size button centred at y (from the card's centre).
void AddButton(Scene& s, Transform& canvas, const char* name, const char* label, float y, glm::vec4 colour) {
    RectTransform& rect =
        UiParts::Rect(s, canvas, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, y}, UiParts::kMainButtonSize);
    Button& button = UiParts::Raised(s, rect, colour);
    UiParts::Label(s, UiParts::FaceOf(button), "label", label, UiParts::kLabelSize, {0.5f, 0.5f}, {0.0f, 0.0f},
                   UiParts::kMainButtonSize);
}
}  // namespace

void PauseOverlay::Add(Scene& s) {
    RectTransform& root = RectTransform::Create(s, kName, nullptr, false);
    root.SetSizeDelta(Screen::kReferenceSize);
    root.gameObject().AddComponent<Canvas>().sortOrder = kSortOrder;
    UiParts::Paint(UiParts::Fill(s, root.transform(), "shade"), kShade, true);
    // A card like every other panel's.
    RectTransform& card =
        UiParts::Rect(s, root.transform(), "card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {580.0f, 660.0f});
    UiParts::Rounded(card, kCard, true);
    Transform& c = card.transform();
    UiParts::Label(s, c, "title", "Paused", UiParts::kTitleSize, {0.5f, 0.5f}, {0.0f, 210.0f}, {540.0f, 96.0f});
    // Resume where the finger already is, at the screen's middle.
    AddButton(s, c, kResume, "Resume", 0.0f, Palette::vault);
    AddButton(s, c, kMenu, "Menu", -170.0f, Palette::player);
}

void PauseOverlay::Show(Scene& scene, bool shown) {
    if (GameObject* overlay = scene.Find(kName, true)) overlay->SetActive(shown);
}

PauseOverlay::Choice PauseOverlay::At(Scene& scene, glm::vec2 pixels) {
    const Selectable* hit = scene.System<UiSystem>().SelectableAt(pixels);
    if (!hit) return Choice::none;
    const GameObject* resume = scene.Find(kResume);
    const GameObject* menu = scene.Find(kMenu);
    if (resume && &hit->gameObject() == resume) return Choice::resume;
    if (menu && &hit->gameObject() == menu) return Choice::menu;
    return Choice::none;
}

PauseOverlay::Choice PauseOverlay::Press(Scene& scene, FrameClock& clock, glm::vec2 pixels) {
    const Choice choice = At(scene, pixels);
    if (choice == Choice::menu) {
        // Outside a frame the load happens at once, so not one frame of the race runs on (a finish
        // in it could still pay or save). The tutorial or the settings may have left the time
        // scale at 0; the menu must not start frozen.
        Time::timeScale = 1.0f;
        GameManager::instance->RestartScene();
    }
    if (choice != Choice::none) clock.OnPress(false);
    return choice;
}

}  // namespace medley
