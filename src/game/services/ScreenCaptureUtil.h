#pragma once
#include <string>

#include "engine/core/Component.h"

namespace medley {

// Shares a picture of the race: hides the HUD for a frame, saves what the camera shows as
// "shared img.png" in the app's cache folder and hands it to the system's share sheet. It sits
// outside the HUD, whose hiding would otherwise stop its own sequence.
class ScreenCaptureUtil : public Component {
public:
    static constexpr const char* kFileName = "shared img.png";
    static constexpr const char* kSubject = "Subject goes here";

    // Scene setting: the maker's store page, the share's text.
    std::string storeLink;

    // Bound to the share button; each press starts its own sequence.
    void CaptureScreen();

private:
    Sequence TakeScreenshotAndShare();
};

}  // namespace medley
