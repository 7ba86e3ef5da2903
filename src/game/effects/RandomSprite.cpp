/*
 * OnEnable draws from images before it tests image, so a missing image still uses up a draw.
 */
#include "game/effects/RandomSprite.h"

#include "engine/ui/Image.h"
#include "game/effects/RandomPick.h"

namespace medley {

void RandomSprite::OnEnable() {
    if (const auto* sprite = PickRandom(images, *this, "images"); sprite && image) image->SetSprite(*sprite);
}

}  // namespace medley
