#pragma once
#include <memory>
#include <vector>

namespace medley {

class Sprite;

// The faces and marks of the emoji bursts, painted in code: the good ones bright and smiling or
// ticked, the bad ones vermilion, frowning or crossed, so they read apart by shape as well as hue.
class EmojiSprites {
public:
    static const std::vector<std::shared_ptr<const Sprite>>& Good();
    static const std::vector<std::shared_ptr<const Sprite>>& Bad();
    // A warning sign: a white "!" on a vermilion disc.
    static const std::shared_ptr<const Sprite>& Warning();
    // Four-pointed sparkles in three sizes, for a twinkle one frame each.
    static const std::vector<std::shared_ptr<const Sprite>>& Sparkles();
};

}  // namespace medley
