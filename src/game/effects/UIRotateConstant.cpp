/*
 * Each frame adds speed times the frame time to the z angle of the chosen transform, leaving x and
 * y alone.
 */
#include "game/effects/UIRotateConstant.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace medley {

void UIRotateConstant::Update() {
    Transform& t = rectTransform ? rectTransform->transform() : transform();
    glm::vec3 euler = t.localEulerAngles();
    euler.z += speed * Time::deltaTime();
    t.SetLocalEulerAngles(euler);
}

}  // namespace medley
