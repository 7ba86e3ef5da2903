#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace medley {

// Script text cut as std::getline and a stream's >> would cut it, without the streams (whose
// locale machinery is a large part of the browser build).
class TextSplit {
public:
    // The lines without their '\n'; a last line without one still counts, an end after '\n' does not.
    static std::vector<std::string_view> Lines(std::string_view text);
    // The words between blanks (space, tab, CR, LF, VT, FF).
    static std::vector<std::string> Words(std::string_view line);
    // A number as a stream writes it by default (six significant digits, "%g").
    static std::string Number(double value);
};

}  // namespace medley
