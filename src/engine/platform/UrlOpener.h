#pragma once
#include <string>
#include <string_view>

namespace medley {

// Hands an address to the system (browser or store app).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void Open(const std::string& url) = 0;
};

// Whether an address is safe to hand to the system: http or https with a host, printable ASCII
// only, with no blanks or control characters that could smuggle in a second argument or a header
// and none of the quotes, semicolons, angle brackets or backslashes a handler script might
// misread.
bool IsOpenableUrl(std::string_view url);

}  // namespace medley
