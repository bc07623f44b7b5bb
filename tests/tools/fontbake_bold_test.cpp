// The bold made from a face whose hinted stems are one pixel wide, by drawing each glyph
// again a pixel to the right: heavier in every row, and every one-pixel gap between two
// strokes of a row still open, so that a w, m or % reads as itself and not as a blob.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/fontbake/bold_smear.h"
#include "tools/fontbake/choice.h"

using namespace kavro::fontbake;

namespace {

// A glyph drawn as rows of '#' (ink) and '.' (none).
RenderedGlyph glyphOf(const std::vector<std::string>& rows) {
    RenderedGlyph g;
    g.height = static_cast<int>(rows.size());
    g.width = static_cast<int>(rows.front().size());
    g.advance = g.width + 1;
    for (const std::string& row : rows)
        for (char c : row) g.coverage.push_back(c == '#' ? 255 : 0);
    return g;
}

std::vector<std::string> rowsOf(const RenderedGlyph& g) {
    std::vector<std::string> rows;
    for (int y = 0; y < g.height; ++y) {
        std::string row;
        for (int x = 0; x < g.width; ++x) row += g.coverage[size_t(y) * g.width + x] ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(BoldSmear, WidensEveryStrokeButClosesNoOnePixelGap) {
    struct Case {
        std::vector<std::string> hinted, bold;
    };
    const Case cases[] = {
        {{"#"}, {"##"}},                // a one-pixel stem becomes two
        {{"#.#"}, {"#.##"}},            // the gap between two stems stays open
        {{"#..#"}, {"##.##"}},          // a wider gap narrows to one pixel
        {{"##.#"}, {"##.##"}},          // a two-pixel stroke beside a gap keeps it
        {{"#.#.#"}, {"#.#.##"}},        // the middle rows of an M
        {{".#", "#."}, {".##", "##."}}, // each row is smeared on its own
        // The 10-pixel bold w's top rows and foot: the plain smear made them one blob.
        {{"#..##.##", "##.##.#.", ".##..##."}, {"##.##.###", "##.##.##.", ".###.###."}},
    };
    for (const Case& c : cases) EXPECT_EQ(rowsOf(smearedAcross(glyphOf(c.hinted))), c.bold) << c.hinted.front();

    // The glyph keeps its place and goes one pixel further on; a glyph of no ink (the space)
    // too, and a control character still takes no room.
    RenderedGlyph stem = glyphOf({"#", "#"});
    stem.left = 1;
    stem.top = 7;
    stem.advance = 3;
    RenderedGlyph bold = smearedAcross(stem);
    EXPECT_EQ(bold.left, 1);
    EXPECT_EQ(bold.top, 7);
    EXPECT_EQ(bold.advance, 4);
    EXPECT_EQ(smearedAcross(glyphOf({"."})).advance, 3);
    EXPECT_EQ(smearedAcross(RenderedGlyph{}).advance, 0);
    EXPECT_TRUE(smearedAcross(RenderedGlyph{}).coverage.empty());
}

TEST(BoldSmear, TheBakedBoldKeepsEveryGapOfItsHintedGlyphs) {
    FontFiles files;
    Rasterizer rasterizer;
    const BakedFonts baked = chooseFonts(files, rasterizer);
    int smeared = 0;
    for (const BakedStrike& s : baked.strikes) {
        if (!s.strike.bold) continue;
        const size_t colon = s.source.rfind(':');
        const FontFile file{s.source.substr(0, colon), std::stoi(s.source.substr(colon + 1)), ""};
        auto hinted = rasterizer.renderHinted(file, s.strike.pixelSize);
        ASSERT_TRUE(hinted.has_value()) << s.source;
        if (s.strike.glyphs['l'].width == hinted->glyphs['l'].width) continue; // its stems are bold already
        ++smeared;
        std::string closed, lost, unwidened;
        for (int byte = 0x20; byte < 0x100; ++byte) {
            const RenderedGlyph &h = hinted->glyphs[byte], &b = s.strike.glyphs[byte];
            if (h.width == 0) continue;
            ASSERT_EQ(b.width, h.width + 1) << byte;
            ASSERT_EQ(b.height, h.height) << byte;
            EXPECT_EQ(b.advance, h.advance + 1) << byte;
            const std::string where = "\n  " + std::to_string(s.strike.pixelSize) + " px, byte " +
                                      std::to_string(byte) + " '" + char(byte) + "' row ";
            for (int y = 0; y < h.height; ++y) {
                auto was = [&](int x) { return x >= 0 && x < h.width && h.coverage[size_t(y) * h.width + x] != 0; };
                auto is = [&](int x) { return b.coverage[size_t(y) * b.width + x] != 0; };
                int gained = 0, inked = 0;
                for (int x = 0; x < b.width; ++x) {
                    inked += was(x);
                    gained += is(x) && !was(x);
                    if (was(x) && !is(x)) lost += where + std::to_string(y) + " column " + std::to_string(x);
                    if (is(x) && !was(x) && was(x - 1) && was(x + 1))
                        closed += where + std::to_string(y) + " column " + std::to_string(x);
                }
                // A row's last stroke always has room to its right.
                if (inked > 0 && gained == 0) unwidened += where + std::to_string(y);
            }
        }
        EXPECT_EQ(closed, "") << "one-pixel gaps closed";
        EXPECT_EQ(lost, "") << "ink lost";
        EXPECT_EQ(unwidened, "") << "rows with ink that gained none";
    }
    // The dialog bold at 10 px hints to one-pixel stems with the faces the build installs.
    EXPECT_GE(smeared, 1);
}

} // namespace
