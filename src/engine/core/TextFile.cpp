#include "engine/core/TextFile.h"

#include <algorithm>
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
    // One byte past the limit tells a file at the limit from a longer one. The buffer starts at
    // the file's size, so a small file costs no megabyte of zeros, and grows for what has no size
    // (a device) or grew since.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::string text(static_cast<std::size_t>(std::min<std::uintmax_t>(ec ? 4096 : size, limit)) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        got += std::fread(text.data() + got, 1, text.size() - got, file.get());
        if (got < text.size() || text.size() > limit) break;
        text.resize(std::min(2 * text.size(), limit + 1));
    }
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
