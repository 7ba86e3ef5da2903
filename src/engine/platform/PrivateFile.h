#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace medley {

// Files the game leaves where other users may reach (a shared temporary folder, a cache folder
// someone prepared): nothing is written through a link someone else placed, and no folder of
// theirs is used.
class PrivateFile {
public:
    // Makes the folder (only this user may enter it) when it is missing; an existing one must be
    // a real folder, not a link, of this user's, that nobody else may write. Why not, otherwise.
    static std::optional<std::string> UseFolder(const std::filesystem::path& dir);
    // Writes bytes to a new file beside path, made afresh (so no link is followed) and renamed over
    // path: a link at path is replaced, never written through, and no reader sees half a file.
    // Missing folders are made. Why not, when it cannot.
    static std::optional<std::string> Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
};

}  // namespace medley
