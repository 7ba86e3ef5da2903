#pragma once
#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace medley {

// Keeps every address asked for, openable or not, so a test sees what the game tried.
class RecordingUrlOpener : public UrlOpener {
public:
    std::vector<std::string> opened;

    void Open(const std::string& url) override { opened.push_back(url); }
};

}  // namespace medley
