#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../TempFolder.h"
#include "MedleyProcess.h"

namespace medley {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text.substr(0, text.find(" #")));
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Every `medley …` the README gives with a flag, from its code blocks and its inline code, as the
// words after the program; a bare "medley sim" is a mention, not an example.
std::vector<std::vector<std::string>> Examples(const fs::path& readme) {
    std::ifstream in(readme);
    std::vector<std::string> commands;
    bool block = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("```")) {
            block = !block;
            continue;
        }
        if (block) {
            commands.push_back(line);
            continue;
        }
        for (size_t open = line.find('`'); open != std::string::npos; open = line.find('`', open)) {
            const size_t close = line.find('`', open + 1);
            if (close == std::string::npos) break;
            commands.push_back(line.substr(open + 1, close - open - 1));
            open = close + 1;
        }
    }
    std::vector<std::vector<std::string>> examples;
    for (const std::string& command : commands) {
        std::vector<std::string> words = Words(command);
        if (words.empty() || !(words[0] == "medley" || words[0].ends_with("/medley"))) continue;
        words.erase(words.begin());
        bool flagged = false;
        for (const std::string& w : words) flagged = flagged || w.starts_with("--");
        if (flagged) examples.push_back(words);
    }
    return examples;
}

// Run as written, in order (the store dump reads the store the run before it saved), in a folder
// of their own that sees the repository's docs/. The window's examples run without a display:
// they must get past the command line to say so.
TEST(Readme, EveryMedleyExampleRunsAsWritten) {
    const fs::path root = fs::path(MEDLEY_ASSETS_DIR).parent_path();
    const auto examples = Examples(root / "README.md");
    ASSERT_GE(examples.size(), 8u);
    const fs::path dir = MakeTempFolder("medley-readme");
    fs::create_directory_symlink(root / "docs", dir / "docs");
    const std::string env = "cd '" + dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME='" +
                            dir.string() + "' XDG_CACHE_HOME='" + dir.string() + "'";
    for (const auto& words : examples) {
        std::string args;
        for (const std::string& w : words) args += (args.empty() ? "" : " ") + w;
        SCOPED_TRACE("medley " + args);
        const bool window = words[0].starts_with("--");
        const Result r = Medley(args, "2>&1 >/dev/null", env);
        if (window) {
            EXPECT_EQ(r.code, 1) << r.out;
            EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
        } else {
            EXPECT_EQ(r.code, 0) << r.out.substr(0, 500);
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace medley
