#pragma once
#include <string>

#include <glm/glm.hpp>

namespace medley {

class OpenLinkButton;
class RateUsButton;
class ShareToast;
class Scene;
class ScreenCaptureUtil;
class Transform;

// The buttons that reach the phone's services: "share" and "rate" flanking the shop button on the
// main menu, and text links to a web page.
class ServiceContent {
public:
    // Square faces a fingertip wide, the same height as the shop button, beside it.
    static constexpr glm::vec2 kFaceSize{120.0f, 120.0f};

    // Both on the menu's bottom edge at this height, either side of its centre. Returns the rate
    // button, whose addresses the caller sets.
    static RateUsButton& AddShareAndRate(Scene& scene, Transform& menu, ScreenCaptureUtil& capture, float bottom);
    // A link label centred at `position` from parent's top centre.
    // The share's short answer on the screen, under the top band, hidden until an answer comes.
    static ShareToast& AddShareToast(Scene& scene, Transform& canvas);
    static OpenLinkButton& AddLink(Scene& scene, Transform& parent, std::string name, std::string label,
                                   glm::vec2 position, std::string link);
};

}  // namespace medley
