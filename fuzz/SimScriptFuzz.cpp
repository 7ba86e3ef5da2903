// The `medley sim` script parser on any bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/cli/Args.h"
#include "app/drive/SimScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const medley::SimScript script =
            medley::SimScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
        double last = 0.0;
        for (const auto& a : script.actions()) {
            if (a.seconds < last) __builtin_trap();  // actions come in run-time order
            last = a.seconds;
        }
    } catch (const medley::UsageError&) {
    }
    return 0;
}
