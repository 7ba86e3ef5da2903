/*
 * Checks a folder's kind, owner and permissions before use, and writes a file by filling a
 * temporary one and renaming it into place. Both functions return an empty optional on success and
 * a message naming the path on failure. Neither calls the other, so a caller that needs the folder
 * checked runs UseFolder before Write.
 */
#include "engine/platform/PrivateFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace medley {

namespace fs = std::filesystem;

std::optional<std::string> PrivateFile::UseFolder(const fs::path& dir) {
    std::error_code ec;
    if (dir.has_parent_path()) fs::create_directories(dir.parent_path(), ec);
    // Whatever already stands there passes this line and is judged by the checks below, which a
    // folder made just now goes through too.
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return dir.string() + ": " + std::strerror(errno);
    struct stat info {};
    // lstat reports on a link itself where stat would follow it, so a link to a real folder fails
    // the S_ISDIR test.
    if (lstat(dir.c_str(), &info) != 0) return dir.string() + ": " + std::strerror(errno);
    if (!S_ISDIR(info.st_mode)) return dir.string() + " is not a folder of its own (a link or a file is there)";
    if (info.st_uid != geteuid()) return dir.string() + " belongs to another user";
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return dir.string() + " may be written by other users";
    return std::nullopt;
}

std::optional<std::string> PrivateFile::Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // Kept in path's own folder because rename cannot move a file across file systems.
    std::string temporary = path.string() + ".XXXXXX";
    // mkstemp opens with O_EXCL: it makes a new file, whatever stands at a name it picked.
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return "cannot write " + path.string() + ": " + std::strerror(errno);
    const std::uint8_t* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // One call may take fewer bytes than asked: if 4 of 10 are written, the next turn offers
        // the other 6.
        const ssize_t wrote = ::write(fd, at, left);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        at += wrote;
        left -= static_cast<std::size_t>(wrote);
    }
    const int writeErrno = errno;
    const bool closed = close(fd) == 0;
    if (left > 0 || !closed) {
        unlink(temporary.c_str());
        return "cannot write " + path.string() + ": " + std::strerror(left > 0 ? writeErrno : errno);
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        // Read before unlink, which may set errno itself.
        const std::string why = std::strerror(errno);
        unlink(temporary.c_str());
        return "cannot write " + path.string() + ": " + why;
    }
    return std::nullopt;
}

}  // namespace medley
