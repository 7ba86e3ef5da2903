#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace medley {

class Image;

// Flashes an image up from clear to white and back, each half over timeTo of real time, whenever
// its object is enabled; then the object switches off.
class AnimateImageAlpha : public Component {
public:
    // Scene settings; the own image when not set.
    float timeTo = 0.5f;
    Ref<Image> image;

    void OnEnable() override;

private:
    Sequence Flash();
};

}  // namespace medley
