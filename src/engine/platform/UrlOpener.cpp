/*
 * Judges an address in two passes: every character must pass a filter, then the text behind an
 * http or https scheme is cut down to its host.
 */
#include "engine/platform/UrlOpener.h"

#include <algorithm>
#include <cctype>

namespace medley {

namespace {
// The prefix must be given in lower case, because only the text side is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char t) { return std::tolower(static_cast<unsigned char>(t)) == p; });
}
}  // namespace

bool IsOpenableUrl(std::string_view url) {
    constexpr std::string_view kRefused = "\"'`;<>\\";
    const bool plain = std::all_of(url.begin(), url.end(), [&](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7f && kRefused.find(c) == std::string_view::npos;
    });
    if (!plain) return false;
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://")) rest = url.substr(7);
    else return false;
    const auto hostEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, hostEnd);
    // Credentials alone ("user@") are no host.
    const auto at = authority.rfind('@');
    const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host.front() != ':' && host.front() != '-';
}

}  // namespace medley
