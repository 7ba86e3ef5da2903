#pragma once
#include <string>

namespace medley {

// What a number typed on a command line or in a script may look like: plain decimal digits, a
// leading minus and (with fractions) one point. " 5", "+5", "0x10" and "1e3" are not numbers a
// user meant.
class PlainNumber {
public:
    static bool Is(const std::string& text, bool fraction);
};

}  // namespace medley
