// The replay code reader on any bytes: it either refuses with a reason or gives a race that
// writes back to exactly the same text (one race, one code).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/services/ReplayCode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const medley::DecodedReplay back = medley::ReplayCode::Decode(text);
    if (!back.code) {
        if (back.problem.empty()) __builtin_trap();
        return 0;
    }
    if (!back.problem.empty() || back.code->Encode() != text) __builtin_trap();
    return 0;
}
