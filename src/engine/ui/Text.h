#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace medley {

// A label laid out in its rectangle. fontSize is in the canvas's reference units; the renderer
// scales it with the rectangle.
class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft, UpperCenter, UpperRight,
        MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight,
    };

    // Body: the plain bold for labels and small print; Display: the rounded face for titles and
    // big numbers.
    enum class Face { Body, Display };

    Text() : Graphic(false) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    int fontSize = 14;
    Alignment alignment = Alignment::MiddleCenter;
    Face face = Face::Body;
    bool outline = false;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.5f};

private:
    std::string text_;
};

}  // namespace medley
