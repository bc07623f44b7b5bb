// Hand-drawn pixel maps, read from the text files in resources/art. A file holds named maps:
//
//   # a comment
//   map heart
//   .##.##.
//   #######
//
// A map ends at a blank line, the next "map" line or the end of the file; all its rows are
// equally wide. What each character means is up to the drawing that uses the map.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "image.h"

namespace kavro::artgen {

struct PixelMap {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::string> rows;
    char at(int x, int y) const { return rows[size_t(y)][size_t(x)]; }
};

class PixelMapBook {
public:
    // Reads every *.txt file of the folder; a malformed map or a name used twice throws.
    static PixelMapBook loadFolder(const std::string& folder);
    void addText(const std::string& text, const std::string& origin);
    const PixelMap& get(const std::string& name) const;
    bool has(const std::string& name) const { return maps_.count(name) != 0; }

private:
    std::map<std::string, PixelMap> maps_;
};

// What each map character paints: a palette index, or nothing to leave the pixel as it is.
using Ink = std::array<std::optional<uint8_t>, 128>;

// The common legend of the art files: '.' leaves the pixel, and the letters stand for
// K black, W white, R red, M maroon, Y yellow, O olive, B blue, N navy, G grey, S silver,
// C aqua (cyan), T teal, L lime, E green (emerald), F fuchsia, P purple.
Ink baseInk();

void drawMap(IndexedImage& image, const PixelMap& map, int x, int y, const Ink& ink, bool upsideDown = false);

} // namespace kavro::artgen
