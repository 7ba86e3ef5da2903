/*
 * Cuts text into lines that are views of the caller's buffer, which must outlive them, and a line
 * into words that own their characters, and formats numbers.
 */
#include "engine/core/TextSplit.h"

#include <cctype>
#include <cstdio>

namespace medley {

std::vector<std::string_view> TextSplit::Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // A '\r' before the '\n' stays in the line; Words drops it as a blank.
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

std::vector<std::string> TextSplit::Words(std::string_view line) {
    std::vector<std::string> words;
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t at = 0; at < line.size();) {
        while (at < line.size() && blank(line[at])) ++at;
        const std::size_t start = at;
        while (at < line.size() && !blank(line[at])) ++at;
        // After trailing blanks start is the line's end, and no empty word is added.
        if (at > start) words.emplace_back(line.substr(start, at - start));
    }
    return words;
}

std::string TextSplit::Number(double value) {
    // The longest finite results, such as -1.79769e+308, need 14 bytes with the terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace medley
