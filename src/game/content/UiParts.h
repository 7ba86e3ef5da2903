#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"

namespace medley {

class Button;
class Image;
class RectTransform;
class Text;

// Small builders for the HUD's rectangles, plain coloured images, labels and buttons, at the
// 720x1280 reference.
class UiParts {
public:
    static constexpr int kTitleSize = 64;
    static constexpr int kLabelSize = 40;
    static constexpr int kSmallSize = 28;
    static constexpr glm::vec2 kMainButtonSize{420.0f, 130.0f};
    // One radius for every card and button.
    static constexpr float kCornerRadius = 28.0f;
    // How far a raised button's face stands above its lip.
    static constexpr float kButtonDepth = 10.0f;

    static RectTransform& Rect(Scene& scene, Transform& parent, std::string name, glm::vec2 anchor, glm::vec2 pivot,
                               glm::vec2 position, glm::vec2 size, bool active = true);
    // Covering its parent.
    static RectTransform& Fill(Scene& scene, Transform& parent, std::string name, bool active = true);
    // A band of this height along the bottom of parent (a safe area), inactive or not, in a flat
    // colour that carries on down past the screen's edge, so a home indicator's inset under it
    // shows the band's colour rather than the scene.
    static RectTransform& BottomBand(Scene& scene, Transform& parent, std::string name, float height,
                                     const glm::vec4& colour, bool active = true);
    // A flat colour; only what should stop the pointer is a raycast target.
    static Image& Paint(RectTransform& rect, const glm::vec4& colour, bool stopsPointer = false);
    // The same with rounded corners of kCornerRadius canvas units, at any size (9-sliced).
    static Image& Rounded(RectTransform& rect, const glm::vec4& colour, bool stopsPointer = false);
    // A round gold coin.
    static Image& Coin(Scene& scene, Transform& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                       float size);
    // The colour of a raised face's lip, under it.
    static glm::vec4 Lip(const glm::vec4& face);
    // The darker strip along a raised face's lower edge, under parent's bottom.
    static RectTransform& LipStrip(Scene& scene, Transform& parent, const glm::vec4& face, bool stopsPointer);
    // Makes rect a raised button of this colour: a darker lip along its lower edge and a face
    // above it that sinks onto the lip while pressed. What the button shows goes on its face.
    static Button& Raised(Scene& scene, RectTransform& rect, const glm::vec4& colour);
    // A raised button's face (its own object for any other button).
    static Transform& FaceOf(Button& button);
    // Gives a raised button another colour, lip and face alike.
    static void Recolour(Button& button, const glm::vec4& colour);
    // White with a dark outline, readable over the 3D scene; title-size print takes the rounded
    // display face.
    static Text& Label(Scene& scene, Transform& parent, std::string name, std::string text, int fontSize,
                       glm::vec2 anchor, glm::vec2 position, glm::vec2 box);
    // A slow swell that draws the eye to a panel's main button.
    static void Pulse(GameObject& button);
    // A raised face in the call-to-action colour with its label, at the bottom centre of parent.
    static Button& MainButton(Scene& scene, Transform& parent, std::string name, std::string label, float bottom,
                              bool active = true);
};

}  // namespace medley
