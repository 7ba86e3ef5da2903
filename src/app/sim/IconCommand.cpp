/*
 * Paints the app icon and writes it as a PNG, with exit code 0 when the file was written and 1
 * when it was not. Run takes size and shape from the flags, has AppIcon paint, turns the rows over
 * into an RgbaImage and gives that to PngEncoder. Wrong usage is thrown as UsageError.
 */
#include "app/sim/IconCommand.h"

#include <cstdio>
#include <cstring>

#include "app/cli/Args.h"
#include "engine/platform/PngEncoder.h"
#include "engine/ui/Sprite.h"
#include "game/content/AppIcon.h"

namespace medley {

const char* IconCommand::Help() {
    return "usage: medley icon --size N [--maskable] --out FILE\n"
           "  --size N      the picture's side in pixels, 16 to 1024\n"
           "  --maskable    the full-bleed picture a launcher masks to its own shape (else rounded, clear corners)\n"
           "  --out FILE    the PNG to write (folders are made)\n";
}

int IconCommand::Run(const std::vector<std::string>& words) {
    // Looked for before Args sees the words, so help is shown even beside a flag that Args would
    // refuse.
    for (const std::string& w : words)
        if (w == "--help" || w == "-h") {
            std::fputs(Help(), stdout);
            return 0;
        }
    const Args args(words, {"--size", "--out"}, {"--maskable"});
    if (!args.positionals().empty()) throw UsageError("unexpected argument " + args.positionals().front());
    const auto out = args.Value("--out");
    if (!out) throw UsageError("--out FILE is needed");
    const int size = static_cast<int>(args.Int("--size", 512, 16, 1024));
    const bool maskable = args.Has("--maskable");
    const auto icon = AppIcon::Paint(size, maskable ? AppIcon::Shape::Maskable : AppIcon::Shape::Rounded);
    // The painter's rows run from the bottom up, a PNG's from the top.
    RgbaImage image{size, size, std::vector<std::uint8_t>(icon->pixels().size())};
    // Four bytes a pixel, so 512 pixels make rows of 2048 bytes; y = 0 is filled from painted row
    // 511 and y = 511 from row 0.
    const size_t row = static_cast<size_t>(size) * 4;
    for (int y = 0; y < size; ++y)
        std::memcpy(&image.pixels[row * static_cast<size_t>(y)], &icon->pixels()[row * static_cast<size_t>(size - 1 - y)], row);
    // A maskable picture is opaque to its edges: no alpha to carry.
    return PngEncoder::WriteFile(*out, image, maskable ? PngEncoder::Channels::Rgb : PngEncoder::Channels::Rgba) ? 0 : 1;
}

}  // namespace medley
