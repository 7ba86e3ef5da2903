/*
 * Starts tweens on UI components and material colours by giving To a getter, a setter and an end
 * value. The component itself is the target, so the tween ends with it, and the lambdas can hold
 * it by reference. Where only part of a value is animated, the setter reads the current whole,
 * changes its part and writes it back, leaving the rest to other code or tweens.
 */
#include "engine/tween/UiTweens.h"

#include <string>

#include "engine/gfx/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace medley::Tweens {

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    return To<float>(
        group, [&group] { return group.alpha(); }, [&group](const float& a) { group.SetAlpha(a); }, alpha, duration);
}

Tween Fade(Image& image, float alpha, float duration) {
    return To<float>(
        image, [&image] { return image.color().w; },
        [&image](const float& a) {
            // The colour is read again at each step, so a change of red, green or blue made during
            // the fade is kept.
            glm::vec4 c = image.color();
            c.w = a;
            image.SetColor(c);
        },
        alpha, duration);
}

Tween Color(Image& image, const glm::vec4& color, float duration) {
    return To<glm::vec4>(
        image, [&image] { return image.color(); }, [&image](const glm::vec4& c) { image.SetColor(c); }, color,
        duration);
}

Tween Color(Text& text, const glm::vec4& color, float duration) {
    return To<glm::vec4>(
        text, [&text] { return text.color(); }, [&text](const glm::vec4& c) { text.SetColor(c); }, color, duration);
}

Tween Color(MeshRenderer& renderer, int slot, const glm::vec4& color, float duration) {
    // Testing for a negative slot first matters, as the cast would turn it into a huge index. The
    // slot is captured by value because the lambda outlives this call.
    auto valid = [&renderer, slot] { return slot >= 0 && static_cast<size_t>(slot) < renderer.materials().size(); };
    if (!valid())
        Log::Debug("Tweens::Color: " + renderer.gameObject().name + " has no material slot " + std::to_string(slot));
    // The list may change while the tween runs (an outfit swap), so the slot is checked at every step.
    return To<glm::vec4>(
        renderer,
        [&renderer, slot, valid, color] {
            // Without the slot the start equals the end, so if the slot appears later it is given
            // the end colour at once, with no blend.
            return valid() ? renderer.materials()[static_cast<size_t>(slot)].color : color;
        },
        [&renderer, slot, valid](const glm::vec4& c) {
            // Steps are skipped while the slot is missing and resume if it returns, at the colour
            // the tween has reached by then.
            if (valid()) renderer.materials()[static_cast<size_t>(slot)].color = c;
        },
        color, duration);
}

Tween FillAmount(Image& image, float amount, float duration) {
    return To<float>(
        image, [&image] { return image.fillAmount(); }, [&image](const float& f) { image.SetFillAmount(f); }, amount,
        duration);
}

Tween AnchorPos(RectTransform& rect, const glm::vec2& position, float duration) {
    return To<glm::vec2>(
        rect, [&rect] { return rect.anchoredPosition(); },
        [&rect](const glm::vec2& p) { rect.SetAnchoredPosition(p); }, position, duration);
}

Tween AnchorPosX(RectTransform& rect, float x, float duration) {
    // Takes y as it is now, not as it was at the start, so an AnchorPosY tween can run on the same
    // rectangle at the same time.
    return To<float>(
        rect, [&rect] { return rect.anchoredPosition().x; },
        [&rect](const float& v) { rect.SetAnchoredPosition({v, rect.anchoredPosition().y}); }, x, duration);
}

Tween AnchorPosY(RectTransform& rect, float y, float duration) {
    // The mirror case: x is read at each write and passed through unchanged.
    return To<float>(
        rect, [&rect] { return rect.anchoredPosition().y; },
        [&rect](const float& v) { rect.SetAnchoredPosition({rect.anchoredPosition().x, v}); }, y, duration);
}

}  // namespace medley::Tweens
