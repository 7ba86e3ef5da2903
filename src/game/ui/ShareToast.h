#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/ShareResult.h"

namespace medley {

class CanvasGroup;
class Text;

// A short answer on the screen once a share is done: "Picture saved" when the picture went to a
// file, "Shared!" when the system's sheet sent it on, "Not shared" otherwise. It shows for a
// moment and fades, on real time (the settings may have stopped the game's clock). The answer may
// come while the HUD is hidden for the capture; the toast then shows once the HUD is back.
class ShareToast : public Component {
public:
    static inline Ref<ShareToast> instance;
    static constexpr float kShowSeconds = 1.6f;
    static constexpr float kFadeSeconds = 0.3f;

    Ref<GameObject> view;
    Ref<Text> words;
    Ref<CanvasGroup> group;

    static std::string WordsFor(ShareResult result, const std::string& chosenApp);

    void Awake() override;
    void Update() override;
    // Shows the answer (again from the start when it is already up).
    void Show(ShareResult result, const std::string& chosenApp);

private:
    // Real seconds the answer has been up; negative while none is.
    double shownFor_ = -1.0;
};

}  // namespace medley
