#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <stb/stb_image.h>

#include "../TempFolder.h"
#include "MedleyProcess.h"

namespace medley {
namespace {

// The web build's icons come from `medley icon`: the rounded one has clear corners and a solid
// middle, the maskable one is opaque to its corners (a launcher masks it), and each is the size
// asked for. A bad size or no --out is one line and exit code 2.
TEST(IconCommand, PaintsTheRoundedAndTheMaskableIconAtTheSizeAsked) {
    const std::filesystem::path folder = MakeTempFolder("medley-icon");
    struct Case {
        const char* flags;
        int size;
        bool clearCorners;
    };
    for (const Case& c : {Case{"--size 192", 192, true}, Case{"--size 512", 512, true}, Case{"--size 192 --maskable", 192, false}}) {
        SCOPED_TRACE(c.flags);
        const std::filesystem::path out = folder / "icons" / "icon.png";
        std::filesystem::remove(out);
        const Result r = Medley(std::string("icon ") + c.flags + " --out '" + out.string() + "'");
        ASSERT_EQ(r.code, 0) << r.out;
        int w = 0, h = 0, channels = 0;
        stbi_uc* png = stbi_load(out.c_str(), &w, &h, &channels, 4);
        ASSERT_NE(png, nullptr);
        EXPECT_EQ(w, c.size);
        EXPECT_EQ(h, c.size);
        const auto alpha = [&](int x, int y) { return png[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3]; };
        EXPECT_EQ(alpha(0, 0), c.clearCorners ? 0 : 255);
        EXPECT_EQ(alpha(w - 1, h - 1), c.clearCorners ? 0 : 255);
        EXPECT_EQ(alpha(w / 2, h / 2), 255);
        EXPECT_EQ(alpha(w / 2, 0), 255) << "the edges' middles are the picture's";
        stbi_image_free(png);
    }
    for (const char* bad : {"icon --size 8 --out x.png", "icon --size 192", "icon --size big --out x.png"}) {
        const Result r = Medley(bad);
        EXPECT_EQ(r.code, 2) << bad << ": " << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << bad << ": " << r.out;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace medley
