#pragma once
#include "engine/core/Component.h"

namespace medley {

class ScenerySystem;

// A soft round shadow on the ground under its object, as the sun high overhead would cast it. It
// lies at the object's height when `followsHeight` (props standing on something), else at `groundY`
// in world height, shrinking and fading as the object rises above it (racers in a jump).
class BlobShadow : public Component {
public:
    ~BlobShadow() override;

    float radius = 0.4f;
    float opacity = 0.35f;
    bool followsHeight = false;
    float groundY = 0.0f;

    void Awake() override;

private:
    ScenerySystem* system_ = nullptr;
};

}  // namespace medley
