#include <cstdio>
#include <cstring>
#include <string_view>

namespace {
void PrintUsage(std::FILE* to) {
    std::fprintf(to,
                 "usage: medley [--help]\n"
                 "Medley, a portrait race game. The playable front-ends arrive with the game itself.\n");
}
}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            return 0;
        }
        std::fprintf(stderr, "medley: unknown argument '%s' (try --help)\n", argv[i]);
        return 2;
    }
    PrintUsage(stdout);
    return 0;
}
