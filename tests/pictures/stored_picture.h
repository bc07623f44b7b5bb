// Pictures compared pixel for pixel with the ones stored beside this file. A picture is
// stored again only for a deliberate change to what it shows (the caption's icon, which
// moved the caption's text; the glyphs baked black and white; the bold smeared without
// closing gaps), never to make text match: a difference means a glyph, a measurement or a
// layout changed. A picture that differs is kept in the build folder's pictures/ for looking at.
#pragma once

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace storedpicture {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

inline bool readPng(const std::string& path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb.assign(PNG_IMAGE_SIZE(image), 0);
    bool read = png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return read;
}

// "" when the two are the same, else how they differ.
inline std::string difference(const Picture& expected, const Picture& actual) {
    std::ostringstream out;
    if (expected.width != actual.width || expected.height != actual.height) {
        out << "size " << actual.width << " x " << actual.height << ", stored " << expected.width << " x "
            << expected.height;
        return out.str();
    }
    int count = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < actual.height; y++)
        for (int x = 0; x < actual.width; x++) {
            size_t at = (size_t(y) * actual.width + x) * 3;
            if (expected.rgb[at] == actual.rgb[at] && expected.rgb[at + 1] == actual.rgb[at + 1] &&
                expected.rgb[at + 2] == actual.rgb[at + 2])
                continue;
            if (count++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    if (count > 0) out << count << " pixels differ, the first at " << firstX << ", " << firstY;
    return out.str();
}

// The PNG at `shot` against the stored NAME.png: "" when they are the same.
inline std::string compareWithStored(const std::string& shot, const std::string& name) {
    const std::filesystem::path stored = std::filesystem::path(KAVRO_SOURCE_DIR) / "tests/pictures" / (name + ".png");
    const std::filesystem::path kept = std::filesystem::path(KAVRO_BINARY_DIR) / "pictures";
    Picture expected, actual;
    std::string differs;
    if (!readPng(shot, actual)) return "no picture taken";
    differs = readPng(stored.string(), expected) ? difference(expected, actual) : "no stored picture";
    if (!differs.empty()) {
        std::filesystem::create_directories(kept);
        std::filesystem::copy_file(shot, kept / (name + ".png"), std::filesystem::copy_options::overwrite_existing);
    }
    return differs;
}

} // namespace storedpicture
