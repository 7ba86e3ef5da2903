#pragma once
#include <glm/glm.hpp>

#include "engine/tween/Tween.h"

namespace medley {
class CanvasGroup;
class Image;
class MeshRenderer;
class RectTransform;
class Text;
}  // namespace medley

// Tweens of UI elements and materials; the same rules as Tweens.h. Each belongs to the component
// it animates.
namespace medley::Tweens {

// A group's alpha, or only the alpha of an image's colour.
Tween Fade(CanvasGroup& group, float alpha, float duration);
Tween Fade(Image& image, float alpha, float duration);
// The whole RGBA colour.
Tween Color(Image& image, const glm::vec4& color, float duration);
Tween Color(Text& text, const glm::vec4& color, float duration);
// The colour of one material slot; a slot outside the list is logged and left alone.
Tween Color(MeshRenderer& renderer, int slot, const glm::vec4& color, float duration);
Tween FillAmount(Image& image, float amount, float duration);
// Anchored position, whole or one axis (the other stays free for others to move). Never snaps to
// whole units.
Tween AnchorPos(RectTransform& rect, const glm::vec2& position, float duration);
Tween AnchorPosX(RectTransform& rect, float x, float duration);
Tween AnchorPosY(RectTransform& rect, float y, float duration);

}  // namespace medley::Tweens
