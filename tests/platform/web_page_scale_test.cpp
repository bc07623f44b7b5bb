// The page's scale rule and its sharp drawing at fractional scales (display/web/), which
// the browser build uses; plain C++, so tested here.
#include <gtest/gtest.h>

#include <vector>

#include "display/web/page_scale.h"
#include "display/web/sharp_scale.h"

namespace kavro::platform::display::web {
namespace {

constexpr int kMainWidth = 397, kMainHeight = 340;

struct ScaleCase {
    const char* name;
    int areaWidth, areaHeight, pageWidth, pageHeight;
    double expected; // 0: a fraction, checked to fill the limiting side
};

class FillScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(FillScale, WholeWhereItFillsEnoughElseTheLargestFraction) {
    const ScaleCase& c = GetParam();
    const double f = fillScale(kMainWidth, kMainHeight, c.areaWidth, c.areaHeight, c.pageWidth, c.pageHeight);
    EXPECT_LE(deviceLength(kMainWidth, f), c.areaWidth);
    EXPECT_LE(deviceLength(kMainHeight, f), c.areaHeight);
    if (c.expected > 0) {
        EXPECT_EQ(f, c.expected);
    } else {
        EXPECT_FALSE(isWholeScale(f));
        // The fraction fills the limiting side of the area to the pixel.
        const bool across = double(c.areaWidth) / kMainWidth <= double(c.areaHeight) / kMainHeight;
        EXPECT_GE(across ? deviceLength(kMainWidth, f) : deviceLength(kMainHeight, f),
                  (across ? c.areaWidth : c.areaHeight) - 1);
    }
}

// Device pixels; the page's help line, where there is one, is the difference of area and page.
INSTANTIATE_TEST_SUITE_P(Screens, FillScale,
                         testing::Values(ScaleCase{"phone_375x667_ratio2", 750, 1334, 750, 1334, 0},
                                         ScaleCase{"phone_landscape_844x390_ratio3", 2532, 1170, 2532, 1170, 3},
                                         ScaleCase{"tablet_820x1180_ratio2", 1640, 2360, 1640, 2360, 4},
                                         // 4 would fill 680 of 820 rows of the page: 83 %
                                         ScaleCase{"tablet_1180x820_ratio2_strip", 2360, 1584, 2360, 1640, 0},
                                         ScaleCase{"laptop_1366x625", 1366, 597, 1366, 625, 0},
                                         ScaleCase{"desktop_1000x800", 1000, 772, 1000, 800, 2},
                                         ScaleCase{"too_small_380x330", 380, 330, 380, 330, 0},
                                         ScaleCase{"exactly_twice", 794, 680, 794, 680, 2}),
                         [](const testing::TestParamInfo<ScaleCase>& i) { return std::string(i.param.name); });

TEST(FillScale, BelowOneTheWindowIsShownWholeAndSmaller) {
    const double f = fillScale(kMainWidth, kMainHeight, 300, 200, 300, 200);
    EXPECT_LT(f, 1);
    EXPECT_LE(deviceLength(kMainWidth, f), 300);
    EXPECT_LE(deviceLength(kMainHeight, f), 200);
}

Surface stripes(int width, int height) {
    Surface s(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.set(x, y, (x + y) % 2 ? 0xFFFFFF : 0x000000);
    return s;
}

uint32_t grey(uint32_t canvasWord) { return canvasWord & 0xFF; }

TEST(SharpScale, AWholeFactorIsEveryPixelASquare) {
    Surface picture = stripes(5, 4);
    SharpScale sharp;
    sharp.setSizes(5, 4, 15, 12);
    std::vector<uint32_t> out;
    sharp.draw(picture, Rect{0, 0, 15, 12}, out);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 15; ++x)
            ASSERT_EQ(grey(out[size_t(y) * 15 + size_t(x)]), (picture.at(x / 3, y / 3) & 0xFF)) << x << "," << y;
}

TEST(SharpScale, AnEdgeBlendsAtMostOneDevicePixel) {
    // A black column on white, drawn at 7/3 (and 3/7 of a column per device pixel): the
    // column stays one solid run with at most one grey pixel on each side, and the grey
    // holds the share of the pixel the column covers.
    Surface picture(9, 1, 0xFFFFFF);
    picture.set(4, 0, 0x000000);
    SharpScale sharp;
    sharp.setSizes(9, 1, 21, 1);
    std::vector<uint32_t> out;
    sharp.draw(picture, Rect{0, 0, 21, 1}, out);
    int black = 0, mixed = 0;
    for (uint32_t p : out) {
        if (grey(p) == 0) ++black;
        else if (grey(p) != 255) ++mixed;
    }
    EXPECT_GE(black, 1);
    EXPECT_LE(mixed, 2);
    // Columns 4 * 21 / 9 = 9.33 to 5 * 21 / 9 = 11.67: pixel 9 two thirds black, 10 black,
    // 11 two thirds black.
    EXPECT_EQ(grey(out[9]), 85u);
    EXPECT_EQ(grey(out[10]), 0u);
    EXPECT_EQ(grey(out[11]), 85u);
    EXPECT_EQ(grey(out[8]), 255u);
    EXPECT_EQ(grey(out[12]), 255u);
}

TEST(SharpScale, ASmallerFactorAveragesWhatEachPixelCovers) {
    // Four columns onto three pixels: each device pixel covers 4/3 of a column.
    Surface picture(4, 1, 0);
    const uint32_t values[] = {0, 255, 255, 0};
    for (int x = 0; x < 4; ++x) picture.set(x, 0, values[x] * 0x010101u);
    SharpScale sharp;
    sharp.setSizes(4, 1, 3, 1);
    std::vector<uint32_t> out;
    sharp.draw(picture, Rect{0, 0, 3, 1}, out);
    EXPECT_EQ(grey(out[0]), 64u);  // 3/4 of column 0, 1/4 of column 1
    EXPECT_EQ(grey(out[1]), 255u); // half of columns 1 and 2
    EXPECT_EQ(grey(out[2]), 64u);
}

TEST(SharpScale, TheDeviceRectOfAChangeCoversEveryPixelItTouches) {
    SharpScale sharp;
    sharp.setSizes(397, 340, 750, 642);
    const Rect changed{100, 50, 101, 51};
    const Rect d = sharp.deviceRect(changed);
    // Every device pixel whose footprint meets the picture pixel, and no other.
    for (int x = d.left - 2; x < d.right + 2; ++x) {
        const double from = x * 397.0 / 750, to = (x + 1) * 397.0 / 750;
        const bool touches = from < changed.right && to > changed.left;
        EXPECT_EQ(touches, x >= d.left && x < d.right) << x;
    }
    EXPECT_EQ(sharp.pictureAt({d.left + 1, d.top + 1}), (Point{100, 50}));
}

} // namespace
} // namespace kavro::platform::display::web
