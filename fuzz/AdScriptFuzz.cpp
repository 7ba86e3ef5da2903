// The ad script parser on any bytes.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/platform/AdScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        // A std::invalid_argument is an accepted refusal of the input; any other exception escapes
        // and ends the run as a failure.
        medley::AdScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
