#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace medley {

// Moves its object by as much as a target moves in the space of the object's parent, after the
// target has been posed, so a marker stays over a head that ducks into the water or leans into a
// jump. Whatever else moves the object (a bob) is kept. Only looks.
class RideAlong : public Component {
public:
    Ref<GameObject> target;

    void Start() override;
    void LateUpdate() override;

private:
    glm::vec3 TargetHere() const;

    glm::vec3 last_{0.0f};
};

}  // namespace medley
