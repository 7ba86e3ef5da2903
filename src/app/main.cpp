/*
 * Starts the program: the first word picks a command, which gets the words after it, while no
 * words or a leading flag open the window with all of them. A UsageError from any of these ends
 * here as one line on stderr and exit code 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/Args.h"
#include "app/desktop/DesktopApp.h"
#include "app/desktop/ShotCommand.h"
#include "app/sim/SimCommand.h"
#include "app/sim/StoreCommand.h"
#include "engine/core/Quote.h"

namespace {
const char* kUsage =
    "usage: medley [--store PATH] [--events FILE]\n"
    "                              play in a window (progress in PATH, default the user's data folder;\n"
    "                              the game's events written to FILE as medley sim writes them)\n"
    "       medley sim ...         run the game headless (medley sim --help)\n"
    "       medley store ...       read or write saved progress (medley store --help)\n"
    "       medley shot ...        write one rendered frame as a PNG (medley shot --help)\n";
}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    const std::string command = words.empty() ? "" : words[0];
    // With no words there is no begin() + 1 to start from, so the range is made empty from the
    // end.
    const std::vector<std::string> rest(words.empty() ? words.end() : words.begin() + 1, words.end());
    try {
        if (command == "sim") return medley::SimCommand::Run(rest);
        if (command == "store") return medley::StoreCommand::Run(rest);
        if (command == "shot") return medley::ShotCommand::Run(rest);
        if (command == "--help" || command == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // The window's own flags, in any order; it names any it does not take.
        if (command.empty() || command.starts_with("-")) return medley::DesktopApp::Run(words);
        throw medley::UsageError("unknown command " + medley::Quote::Of(command));
    } catch (const medley::UsageError& e) {
        // Only a known command joins the prefix, as in "medley sim: ..."; a mistyped one gives
        // "medley: unknown command ...".
        const std::string what = command == "sim" || command == "store" || command == "shot" ? command : "";
        std::fprintf(stderr, "medley%s%s: %s\n", what.empty() ? "" : " ", what.c_str(), e.what());
        return 2;
    }
}
