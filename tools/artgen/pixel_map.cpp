/*
 * Reads named character maps from text and paints them into indexed pictures. Each file of a
 * folder goes through addText, which checks its lines and stores the maps by name; drawMap later
 * turns the characters of a map into palette indices through an Ink table. The names are shared by
 * the whole book, so two files cannot use the same one.
 */
#include "pixel_map.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kavro::artgen {

PixelMapBook PixelMapBook::loadFolder(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    std::sort(files.begin(), files.end()); // a fixed order keeps errors and results repeatable
    PixelMapBook book;
    for (const auto& path : files) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        book.addText(text.str(), path.filename().string());
    }
    return book;
}

void PixelMapBook::addText(const std::string& text, const std::string& origin) {
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    PixelMap* current = nullptr;
    auto fail = [&](const std::string& why) {
        throw std::runtime_error(origin + ":" + std::to_string(lineNumber) + ": " + why);
    };
    // Closes the open map, if there is one. It runs at a blank line, at the next map line and at
    // the end of the text, so a map without rows is caught in each case.
    auto finish = [&] {
        if (current && current->rows.empty()) fail("map '" + current->name + "' has no rows");
        current = nullptr;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        // Map rows hold no spaces, so "# " can only start a comment.
        if (line == "#" || line.rfind("# ", 0) == 0) continue;
        if (line.empty()) {
            finish();
            continue;
        }
        if (line.rfind("map ", 0) == 0) {
            finish();
            std::string name = line.substr(4);
            if (name.empty() || maps_.count(name)) fail("map name missing or used twice: '" + name + "'");
            current = &maps_[name];
            current->name = name;
            continue;
        }
        if (!current) fail("pixel row outside a map");
        // Codes from '!' to '~' lie below 128, so the masking in drawMap leaves them unchanged.
        if (std::any_of(line.begin(), line.end(), [](char c) { return c <= ' ' || c > '~'; }))
            fail("map rows hold printable characters only");
        if (!current->rows.empty() && int(line.size()) != current->width)
            fail("row of map '" + current->name + "' differs in width");
        // The first row sets the width that later rows are held to.
        current->width = int(line.size());
        current->rows.push_back(line);
        current->height = int(current->rows.size());
    }
    finish();
}

// The reference stays valid while the book lives, even if more maps are added, because std::map
// does not move its elements.
const PixelMap& PixelMapBook::get(const std::string& name) const {
    auto it = maps_.find(name);
    if (it == maps_.end()) throw std::runtime_error("no pixel map named '" + name + "'");
    return it->second;
}

Ink baseInk() {
    // Entries start out empty, so a character missing from the legend paints nothing.
    Ink ink{};
    const std::pair<char, Colour> legend[] = {
        {'K', Black}, {'W', White}, {'R', Red},     {'M', Maroon}, {'Y', Yellow}, {'O', Olive},
        {'B', Blue},  {'N', Navy},  {'G', Grey},    {'S', Silver}, {'C', Aqua},   {'T', Teal},
        {'L', Lime},  {'E', Green}, {'F', Fuchsia}, {'P', Purple},
    };
    for (auto [c, colour] : legend) ink[size_t(c)] = colour;
    return ink;
}

// Upside down is half a turn, not a mirror image: in a map 5 wide and 3 high the top-left pixel
// comes from (4, 2). Parts beyond the picture's edge are dropped by set.
void drawMap(IndexedImage& image, const PixelMap& map, int x, int y, const Ink& ink, bool upsideDown) {
    for (int row = 0; row < map.height; ++row) {
        for (int col = 0; col < map.width; ++col) {
            const char c = upsideDown ? map.at(map.width - 1 - col, map.height - 1 - row) : map.at(col, row);
            // The test asks whether an entry is present, not whether it is nonzero, so Black with
            // index 0 is painted.
            if (auto colour = ink[size_t(uint8_t(c)) & 127]) image.set(x + col, y + row, *colour);
        }
    }
}

} // namespace kavro::artgen
