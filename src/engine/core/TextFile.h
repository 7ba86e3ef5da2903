#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace medley {

// Reads a whole file the user named, up to a limit: a folder, a device that never ends or a huge
// file is refused before it fills memory.
class TextFile {
public:
    static constexpr std::size_t kMegabyte = 1024 * 1024;

    // The file's bytes, or nullopt with `problem` saying why ("no such file", "is a folder",
    // "is larger than 1 MB", the system's reason).
    static std::optional<std::string> Read(const std::string& path, std::size_t limit, std::string& problem);
};

}  // namespace medley
