#pragma once
#include <memory>

namespace medley {

class Sprite;

// The game's icon for a home screen, painted in code like the HUD's pictures: a vermilion track
// running away under a sky, white lane lines, a hurdle and a coin. Rounded: the corners are clear,
// for launchers that show the picture as it is. Maskable: the picture runs to every edge and
// keeps what matters inside the middle four fifths, which any launcher's mask leaves whole.
class AppIcon {
public:
    enum class Shape { Rounded, Maskable };
    static std::shared_ptr<const Sprite> Paint(int pixels, Shape shape);
};

}  // namespace medley
