#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace medley {

class RectTransform;

// Something the UI draws over its rectangle: an Image or a Text. Its object gets a RectTransform
// when it wakes without one.
class Graphic : public Component {
public:
    glm::vec4 color() const { return color_; }
    void SetColor(glm::vec4 color);

    // Whether the pointer can land on it (and so be stopped by it).
    bool raycastTarget;

    // Null only before the object's first activation.
    RectTransform* rectTransform() const;

    void Awake() override;

protected:
    explicit Graphic(bool raycastTargetByDefault) : raycastTarget(raycastTargetByDefault) {}

private:
    glm::vec4 color_{1.0f};
    mutable Ref<RectTransform> rect_;
};

}  // namespace medley
