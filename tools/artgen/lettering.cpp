/*
 * Turns text descriptions of glyphs into strokes and draws lines of text with them on a Canvas. A
 * file goes through addText into the glyph map, and measuring and drawing look their characters up
 * there, so the glyphs must be loaded before text is set. Glyph coordinates count 100 units to the
 * capital height and are scaled by the style's size.
 */
#include "lettering.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kavro::artgen {

StrokeFont StrokeFont::loadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    StrokeFont font;
    font.addText(text.str(), path);
    return font;
}

void StrokeFont::addText(const std::string& text, const std::string& origin) {
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    // Strokes go to the latest glyph line. This starts null on each call, so one text cannot
    // continue a glyph begun in another.
    Glyph* current = nullptr;
    while (std::getline(in, line)) {
        ++lineNumber;
        auto fail = [&](const std::string& why) {
            throw std::runtime_error(origin + ":" + std::to_string(lineNumber) + ": " + why);
        };
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word[0] == '#') continue;
        std::vector<double> numbers;
        std::string name;
        if (word == "glyph" && !(words >> name)) fail("glyph without a character");
        for (double v; words >> v;) numbers.push_back(v);
        // Reading also stops at a word that is not a number, so stopping short of the line's end
        // is an error.
        if (!words.eof()) fail("unreadable number");
        if (word == "glyph") {
            // A blank cannot be read as a word, so it is spelled "space"; other names longer than
            // one character become '\0' and are refused below.
            const char c = name == "space" ? ' ' : name.size() == 1 ? name[0] : '\0';
            if (c == '\0' || numbers.size() != 1 || glyphs_.count(c))
                fail("glyph needs one character, used once, and its advance");
            current = &glyphs_[c];
            current->advance = numbers[0];
            continue;
        }
        if (!current) fail("stroke outside a glyph");
        if (word == "line" && numbers.size() >= 4 && numbers.size() % 2 == 0) {
            Path path;
            for (size_t i = 0; i < numbers.size(); i += 2) path.push_back({numbers[i], numbers[i + 1]});
            current->strokes.push_back(path);
        } else if (word == "arc" && numbers.size() == 6) {
            current->strokes.push_back(
                arcPath(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5], 48));
        } else if (word == "dot" && numbers.size() == 2) {
            current->strokes.push_back({{numbers[0], numbers[1]}});
        } else {
            fail("unknown stroke or wrong number of values: " + word);
        }
    }
}

const Glyph& StrokeFont::glyph(char c) const {
    auto it = glyphs_.find(c);
    if (it == glyphs_.end()) throw std::runtime_error(std::string("no glyph for '") + c + "'");
    return it->second;
}

double StrokeFont::measure(const std::string& text, const Style& style) const {
    double units = 0;
    for (char c : text) units += glyph(c).advance + style.spacing * 100;
    // Spacing belongs between letters, so the share added after the last one comes off. Advances
    // 60 and 50 with spacing 0.06 at size 50 give (60 + 6 + 50) * 50 / 100 = 58 pixels.
    if (!text.empty()) units -= style.spacing * 100;
    return units * style.size / 100;
}

void StrokeFont::draw(Canvas& canvas, const std::string& text, double x, double baseline, const Style& style,
                      Colour4 colour) const {
    const double k = style.size / 100;
    // x moves on with each letter, but the turn is about the start of the line, which keeps all
    // letters on one tilted baseline.
    const double start = x;
    for (char c : text) {
        const Glyph& g = glyph(c);
        for (const Path& stroke : g.strokes) {
            Path placed;
            for (Point p : stroke) {
                // At size 50 and slant 0.1, a point with font y 0 lands 50 pixels above the
                // baseline and 5 to the right; points below the baseline shift left.
                const double y = baseline + (p.y - 100) * k;
                placed.push_back({x + p.x * k + (baseline - y) * style.slant, y});
            }
            canvas.strokePath(style.angle != 0 ? rotated(placed, start, baseline, style.angle) : placed, style.pen,
                              colour);
        }
        x += (g.advance + style.spacing * 100) * k;
    }
}

} // namespace kavro::artgen
