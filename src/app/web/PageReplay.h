#pragma once
#include <optional>
#include <string>

namespace medley {

// The page's side of shared races: ?replay=CODE asks for one to be played, a race is shared as
// this page's address with that parameter, and a code that cannot be played is said in one line
// on the page (and in the console) over the game's menu.
class PageReplay {
public:
    // The code in the address, if any, as written there.
    static std::optional<std::string> FromAddress();
    // This page's address without its parameters: where a shared race is played.
    static std::string PageAddress();
    // Shows the line for a few seconds over the game.
    static void Say(const std::string& line);
};

}  // namespace medley
