// The settings loader on any bytes: a message or a change, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/content/SceneSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    medley::SceneSettings settings;
    const std::string before = settings.SdkKey;
    if (settings.ApplyJson(std::string(reinterpret_cast<const char*>(data), size), "fuzz").has_value()) {
        // A rejected file changes nothing.
        if (settings.SdkKey != before) __builtin_trap();
    }
    return 0;
}
