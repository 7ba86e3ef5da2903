#include "engine/core/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace medley {

std::optional<std::string> TextFile::Read(const std::string& path, std::size_t limit, std::string& problem) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        problem = "no such file";
        return std::nullopt;
    }
    if (std::filesystem::is_directory(status)) {
        problem = "is a folder, not a file";
        return std::nullopt;
    }
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    // One byte past the limit tells a file at the limit from a longer one.
    std::string text(limit + 1, '\0');
    const std::size_t got = std::fread(text.data(), 1, text.size(), file.get());
    if (std::ferror(file.get())) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    if (got > limit) {
        problem = "is larger than " + (limit % kMegabyte == 0 ? std::to_string(limit / kMegabyte) + " MB"
                                                               : std::to_string(limit) + " bytes");
        return std::nullopt;
    }
    text.resize(got);
    return text;
}

}  // namespace medley
