#pragma once
#include "engine/platform/UrlOpener.h"

namespace medley {

// Opens http(s) addresses in a new tab that cannot reach back into the game's page (noopener).
class WebUrlOpener : public UrlOpener {
public:
    void Open(const std::string& url) override;
};

}  // namespace medley
