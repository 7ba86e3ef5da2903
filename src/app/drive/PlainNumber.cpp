/*
 * Checks the shape of a number character by character, without converting it or checking its
 * range.
 */
#include "app/drive/PlainNumber.h"

#include <cstddef>

namespace medley {

bool PlainNumber::Is(const std::string& text, bool fraction) {
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            digits = true;
        } else if (text[i] == '.' && fraction && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // "-" and "." hold no digit and fail; "5." and ".5" pass with fractions.
    return digits;
}

}  // namespace medley
