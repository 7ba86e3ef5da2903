#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace medley {

class Image;

// Shows one of a list of sprites, picked afresh each time its object is enabled. The list must
// not be empty.
class RandomSprite : public Component {
public:
    std::vector<std::shared_ptr<const Sprite>> images;
    Ref<Image> image;

    void OnEnable() override;
};

}  // namespace medley
