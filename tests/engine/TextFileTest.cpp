#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../TempFolder.h"
#include "engine/core/TextFile.h"

namespace medley {
namespace {

std::string Write(const std::filesystem::path& path, size_t bytes) {
    std::string text(bytes, 'x');
    for (size_t i = 0; i < bytes; i += 97) text[i] = static_cast<char>('a' + i % 26);
    std::ofstream(path, std::ios::binary) << text;
    return text;
}

// The buffer starts at the file's size and grows in steps for what has none, so the limit must
// hold at every size around the steps, and whole files must come back whole.
TEST(TextFile, ReadsWholeFilesUpToTheLimitAndRefusesMore) {
    const auto folder = MakeTempFolder("text-file");
    struct Case {
        size_t bytes, limit;
        bool read;
    } const cases[] = {
        {0, 100, true}, {955, 1024, true}, {1024, 1024, true}, {1025, 1024, false},
        {5000, 4096, false}, {4096, 4096, true}, {200000, TextFile::kMegabyte, true},
    };
    for (const Case& c : cases) {
        const auto path = folder / ("f" + std::to_string(c.bytes));
        const std::string written = Write(path, c.bytes);
        std::string problem;
        const auto text = TextFile::Read(path.string(), c.limit, problem);
        ASSERT_EQ(text.has_value(), c.read) << c.bytes << " bytes, limit " << c.limit << ": " << problem;
        if (c.read) EXPECT_EQ(*text, written) << c.bytes << " bytes";
        else EXPECT_EQ(problem, "is larger than " + std::to_string(c.limit) + " bytes");
    }
}

TEST(TextFile, ADeviceWithoutEndAFolderAndAMissingFileAreRefusedWithTheirReason) {
    std::string problem;
    EXPECT_FALSE(TextFile::Read("/dev/zero", TextFile::kMegabyte, problem));
    EXPECT_EQ(problem, "is larger than 1 MB");
    EXPECT_FALSE(TextFile::Read(MakeTempFolder("text-folder").string(), 100, problem));
    EXPECT_EQ(problem, "is a folder, not a file");
    EXPECT_FALSE(TextFile::Read("/nonexistent/medley.json", 100, problem));
    EXPECT_EQ(problem, "no such file");
}

}  // namespace
}  // namespace medley
