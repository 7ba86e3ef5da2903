#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace medley {

class Graphic;

// A UI control the pointer can press (Button, Slider). Presses reach the nearest enabled one
// above the graphic that was hit; a control that is not interactable still takes the press, and
// so still keeps it from the controls behind it.
class Selectable : public Component {
public:
    // Multiplied into the target graphic's colour when drawn; the graphic's own colour is left alone.
    struct Colors {
        glm::vec4 normal{1.0f};
        glm::vec4 pressed{0.784f, 0.784f, 0.784f, 1.0f};
        glm::vec4 disabled{0.784f, 0.784f, 0.784f, 0.502f};
    };

    bool interactable = true;
    Colors colors;
    bool colorTint = true;
    // The graphic that shows the control's state; empty means the graphic on its own object.
    Ref<Graphic> targetGraphic;

    Graphic* target() const;
    // Enabled on a live object, interactable, and no enabled CanvasGroup above forbids it.
    bool IsInteractable() const;
};

}  // namespace medley
