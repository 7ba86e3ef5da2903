#pragma once
#include <string>

#include "engine/core/Component.h"

namespace medley {

// Opens a configured address (a web page) with the system's handler.
class OpenLinkButton : public Component {
public:
    // Scene setting.
    std::string link;

    void OnButtonPressed();

    // Hands url to the platform's opener, which refuses anything but an http(s) address.
    static void Open(const std::string& url);
};

}  // namespace medley
