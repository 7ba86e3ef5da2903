#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace medley {

// Opens http(s) addresses with the desktop's handler (`xdg-open`), started directly with the
// address as its one argument, never through a shell. Anything else is refused with a log line.
class SystemUrlOpener : public UrlOpener {
public:
    // Starts argv[0] (looked up on PATH) with the rest as its arguments; false when it could not.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    explicit SystemUrlOpener(std::string handler = "xdg-open", Launcher launcher = Spawn)
        : handler_(std::move(handler)), launcher_(std::move(launcher)) {}

    void Open(const std::string& url) override;

    // posix_spawnp without waiting: the child is reaped on a thread of its own.
    static bool Spawn(const std::vector<std::string>& argv);

private:
    std::string handler_;
    Launcher launcher_;
};

}  // namespace medley
