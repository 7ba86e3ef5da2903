/*
 * Checks an address, then hands the handler's name and the address to the launcher, whose default
 * starts a child process and reports whether it started, not how it ended.
 */
#include "app/desktop/SystemUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

extern char** environ;

namespace medley {

void SystemUrlOpener::Open(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        // Quoted, so a line feed in the address cannot forge a second log line.
        Log::Debug("links: not an http(s) address, not opened: " + nlohmann::json(url).dump());
        return;
    }
    if (!launcher_({handler_, url})) Log::Debug("links: cannot start " + handler_ + " for " + url);
}

bool SystemUrlOpener::Spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawnp finds the end of the arguments by this null.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // Unreaped, the ended child would stay a zombie; waiting on this thread would block the caller
    // until it exits.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace medley
