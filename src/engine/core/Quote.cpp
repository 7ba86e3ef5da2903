#include "engine/core/Quote.h"

#include <cstdio>

namespace medley {

std::string Quote::Of(std::string_view text, char mark) {
    std::string out(1, mark);
    std::size_t chars = 0, i = 0;
    for (; i < text.size() && chars < kMaxChars; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A UTF-8 continuation byte belongs to the character before it.
        if ((byte & 0xC0) != 0x80) ++chars;
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += static_cast<char>(byte);
        }
    }
    // Never end inside a character.
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) out += text[i++];
    out += mark;
    if (i < text.size()) out += "...";
    return out;
}

}  // namespace medley
