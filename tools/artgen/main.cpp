// kavro-artgen: writes the game's pictures from the text sources in resources/art.
//
//   kavro-artgen --source DIR --out DIR                       the resource files
//   kavro-artgen --source DIR --contact-sheet FILE [--scale N] every picture on one PNG
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "art_sources.h"
#include "card_art.h"
#include "contact_sheet.h"
#include "icon_art.h"
#include "picture_art.h"
#include "picture_files.h"
#include "png_file.h"

namespace kavro::artgen {
namespace {

// Expands the icon to RGBA for the PNG, rows top to bottom. A see-through pixel keeps its colour
// and gets alpha 0. The loop follows the mask, so the image must hold at least as many pixels.
std::vector<uint8_t> iconRgba(const IconArt& icon) {
    const Palette& base = standardPalette();
    std::vector<uint8_t> rgba;
    for (size_t i = 0; i < icon.opaque.size(); ++i) {
        const Rgb c = base[icon.image.pixels()[i]];
        rgba.insert(rgba.end(), {c.r, c.g, c.b, uint8_t(icon.opaque[i] ? 255 : 0)});
    }
    return rgba;
}

void writeResourceFiles(const ArtSources& art, const std::string& out) {
    std::filesystem::create_directories(out);
    const Palette& base = standardPalette();
    for (int id = 0; id < 52; ++id)
        writeFile(out + "/card_" + std::to_string(id) + ".bmp", encodeBmp(drawCardFace(art.maps, id), base, 4));
    writeFile(out + "/card_back.bmp", encodeBmp(drawCardBack(art.maps), base, 4));
    writeFile(out + "/banner.bmp", encodeBmp(drawBanner(art), picturePalette(), 8));
    writeFile(out + "/title.bmp", encodeBmp(drawTitle(art), picturePalette(), 8));
    const IconArt icon = drawIcon(art.maps);
    writeFile(out + "/kavro.ico", encodeIco(icon.image, icon.opaque));
    // The desktop's 32-pixel icon is the window's own, pixel for pixel; larger sizes are drawn smoothly.
    writePng(out + "/kavro-32.png", icon.image.width(), icon.image.height(), iconRgba(icon));
    for (int size : {48, 64, 128, 256, 192, 512})
        writePng(out + "/kavro-" + std::to_string(size) + ".png", size, size, drawLargeIcon(size));
    // For the web page's manifest: the same motif on an opaque square, within the middle a
    // launcher may cut to any shape.
    writePng(out + "/kavro-maskable-512.png", 512, 512, drawMaskableIcon(512));
}

int usage() {
    std::fputs("usage: kavro-artgen --source DIR (--out DIR | --contact-sheet FILE [--scale N])\n", stderr);
    return 2;
}

int run(int argc, char** argv) {
    std::string source, out, sheet;
    int scale = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option takes a value, so a last argument standing alone gets the usage text,
        // whatever it says.
        if (i + 1 >= argc) return usage();
        const std::string value = argv[++i];
        if (arg == "--source") source = value;
        else if (arg == "--out") out = value;
        else if (arg == "--contact-sheet") sheet = value;
        else if (arg == "--scale") scale = std::stoi(value);
        else return usage();
    }
    // Exactly one output must be named: the two tests are equal when both are missing or both are
    // given.
    if (source.empty() || out.empty() == sheet.empty()) return usage();
    const ArtSources art = ArtSources::loadFolder(source);
    if (!out.empty()) writeResourceFiles(art, out);
    else writeContactSheet(art, sheet, scale);
    return 0;
}

} // namespace
} // namespace kavro::artgen

// The exit status is 0 on success, 2 for wrong arguments and 1 for an exception, such as a failed
// write or a scale that std::stoi cannot read.
int main(int argc, char** argv) {
    try {
        return kavro::artgen::run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kavro-artgen: %s\n", e.what());
        return 1;
    }
}
