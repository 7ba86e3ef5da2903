#pragma once
#include <string>
#include <string_view>

namespace medley {

// Outside text (a file's line, a command-line word) as a message shows it: in quotes, cut to
// its first 80 characters, with control bytes written as \xNN so a message stays one clean line.
class Quote {
public:
    static constexpr std::size_t kMaxChars = 80;

    static std::string Of(std::string_view text, char mark = '\'');
};

}  // namespace medley
