#pragma once
#include "engine/core/Component.h"

namespace medley {

// A patch of loose ground: a racer running in kicks up a dust puff.
class DirtArea : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace medley
