/*
 * Holds an advisory fcntl write lock on a side file; the open descriptor in fd_ is the whole
 * state, with -1 for not held. Take opens the file and polls for the lock, HeldFor checks that the
 * descriptor still matches the file on disk, and Release, also run by the destructor, closes it.
 */
#include "engine/store/StoreLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace medley {

StoreLock::~StoreLock() { Release(); }

void StoreLock::Release() {
    // Closing drops the lock; the file itself stays on disk.
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

bool StoreLock::HeldFor(const std::string& storePath) const {
    struct stat held {}, there {};
    // A lock file deleted and made again has another inode, so a lock on the old one no longer
    // counts.
    return fd_ >= 0 && fstat(fd_, &held) == 0 && lstat((storePath + ".lock").c_str(), &there) == 0 &&
           held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

StoreLock::Taken StoreLock::Take(const std::string& storePath, std::string& problem, int waitMs) {
    if (fd_ >= 0) return Taken::Yes;
    const std::string name = storePath + ".lock";
    // Never through a link: the lock file is ours, not whatever a link points at.
    const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        problem = "cannot make its lock file " + name + ": " + std::strerror(errno);
        return Taken::Failed;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        flock lock{};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (fcntl(fd, F_SETLK, &lock) == 0) {
            fd_ = fd;
            return Taken::Yes;
        }
        if (errno != EACCES && errno != EAGAIN) {
            problem = "cannot lock " + name + ": " + std::strerror(errno);
            close(fd);
            return Taken::Failed;
        }
        // Checked after a try, so a waitMs of 0 still makes one attempt.
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    flock holder{};
    holder.l_type = F_WRLCK;
    holder.l_whence = SEEK_SET;
    // The holder may have let go since the last try; F_UNLCK then leaves it unnamed.
    const bool known = fcntl(fd, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK;
    close(fd);
    problem = "another Medley (" + (known ? "process " + std::to_string(holder.l_pid) : std::string("a process")) +
              ") is using it";
    return Taken::Busy;
}

}  // namespace medley
