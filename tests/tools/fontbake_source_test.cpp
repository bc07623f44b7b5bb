// The font renderer's generated source: a glyph whose numbers do not fit the layer's table
// stops the build instead of being cut down to other numbers.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tools/fontbake/source_writer.h"

using namespace kavro::fontbake;

namespace {

// Wraps one glyph in the smallest set of fonts the writer accepts here: a single strike of pixel
// size 10 holding it under 'A', code 65.
BakedFonts oneStrike(const RenderedGlyph& glyph) {
    BakedFonts baked;
    BakedStrike strike{kSansFamily, "test.ttf:0", {}};
    strike.strike.pixelSize = 10;
    strike.strike.glyphs['A'] = glyph;
    baked.strikes.push_back(strike);
    return baked;
}

TEST(FontbakeSource, GlyphsOutOfTheTablesRangeAreRefused) {
    RenderedGlyph fits;
    fits.width = 2;
    fits.height = 1;
    fits.advance = 255;
    fits.left = -128;
    fits.coverage = {0, 255};
    const std::string source = generatedSource(oneStrike(fits));
    EXPECT_NE(source.find("{0, -128, 0, 2, 1, 255, {}}, // 65"), std::string::npos);
    EXPECT_NE(source.find("0, 255,"), std::string::npos);

    struct Case {
        const char* what;
        void (*spoil)(RenderedGlyph&);
    } cases[] = {
        {"advance", [](RenderedGlyph& g) { g.advance = 256; }},
        {"negative advance", [](RenderedGlyph& g) { g.advance = -1; }},
        {"left", [](RenderedGlyph& g) { g.left = -129; }},
        {"top", [](RenderedGlyph& g) { g.top = 128; }},
    };
    for (const Case& c : cases) {
        RenderedGlyph g = fits;
        c.spoil(g);
        EXPECT_THROW(generatedSource(oneStrike(g)), std::runtime_error) << c.what;
    }
}

} // namespace
