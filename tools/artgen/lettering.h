// Lettering of our own: glyphs drawn with a round pen along strokes, read from a text file.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "canvas.h"

namespace kavro::artgen {

struct Glyph {
    double advance = 0;
    std::vector<Path> strokes; // in font units: capital height 100, baseline at y = 100
};

class StrokeFont {
public:
    static StrokeFont loadFile(const std::string& path);
    void addText(const std::string& text, const std::string& origin);

    struct Style {
        double size = 50;      // capital height in pixels
        double pen = 8;        // pen width in pixels
        double spacing = 0.06; // extra room between letters, in capital heights
        double slant = 0;      // sideways shift per pixel of height, for a leaning face
        double angle = 0;      // turn of the whole line about its start, in degrees clockwise
    };

    // Width in pixels of the text set in the style.
    double measure(const std::string& text, const Style& style) const;
    // Draws the text with its baseline starting at (x, baseline).
    void draw(Canvas& canvas, const std::string& text, double x, double baseline, const Style& style,
              Colour4 colour) const;

private:
    const Glyph& glyph(char c) const;
    std::map<char, Glyph> glyphs_;
};

} // namespace kavro::artgen
