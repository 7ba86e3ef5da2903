#include "app/frame/UiPointer.h"

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/StattePressButton.h"

namespace medley {

namespace {
glm::vec2 Centre(GameObject& g) {
    const UiRect r = RectTransform::Of(g).ScreenRect();
    return r.min + r.size * 0.5f;
}
}  // namespace

Button* UiPointer::FindButton(Scene& scene, const std::string& name) {
    // Two panels may each have one ("share-race"): the one on screen first.
    GameObject* g = scene.Find(name);
    if (!g) g = scene.Find(name, true);
    return g ? g->GetComponent<Button>() : nullptr;
}

bool UiPointer::IsReachable(Scene& scene, Button& button) {
    if (!button.gameObject().activeInHierarchy() || !button.IsInteractable()) return false;
    // If the UI finds anything else at the centre, or nothing, the button is out of reach.
    return scene.System<UiSystem>().SelectableAt(Centre(button.gameObject())) == &button;
}

void UiPointer::Tap(Button& button) {
    const glm::vec2 at = Centre(button.gameObject());
    // A finger already down (a script's touch in the same frame) lifts where it is first, so the
    // touch and the tap both count rather than the tap's press being lost in the held one.
    if (Input::GetPointer()) Input::ReleasePointer(Input::pointerPosition());
    Input::PressPointer(at);
    Input::ReleasePointer(at);
}

void UiPointer::Tap(StattePressButton& button) {
    if (auto* b = button.gameObject().GetComponent<Button>()) Tap(*b);
}

}  // namespace medley
