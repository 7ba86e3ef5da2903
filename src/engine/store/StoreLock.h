#pragma once
#include <string>

namespace medley {

// Keeps a second process off a store file: a lock on "FILE.lock" beside it, taken before the file
// is read and held for as long as this object lives. The system drops it when the process dies,
// so a killed run never leaves a store locked. The lock belongs to the process (fcntl), so two
// stores on one file inside one process do not keep each other out.
class StoreLock {
public:
    // How long a second process waits for the first to finish before it gives up.
    static constexpr int kWaitMs = 2000;

    StoreLock() = default;
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    enum class Taken { Yes, Busy, Failed };

    // Takes the lock for the store at storePath, waiting up to waitMs while another process holds
    // it. Busy: that process still has it (problem names it); Failed: the lock file cannot be made
    // or locked (problem says why), which a later try may mend.
    Taken Take(const std::string& storePath, std::string& problem, int waitMs = kWaitMs);
    // Held, on the lock file that is at storePath's now (not one removed since, with its folder).
    bool HeldFor(const std::string& storePath) const;
    void Release();

private:
    int fd_ = -1;
};

}  // namespace medley
