// The bitmaps kavro-rc packs: every part of every picture read from the compact form is
// what the BMP file gives for it, at each depth, across runs, rows and spans; a picture
// the form cannot hold, or would not shrink, stays the file it was; and the real art
// goes through exactly as the program's table holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/resources_test_pictures.h"
#include "rc_test_support.h"
#include "resources/bmp_decoder.h"
#include "resources/compact_picture.h"
#include "resources/resource_types.h"
#include "tools/rc/compact_bitmaps.h"

namespace kavro::rc {
namespace {

namespace res = kavro::platform::res;
using platform::Rect;
using res::testing::Bytes;

// A BMP file, bottom-up: `value(x, y)` is a palette index at 1, 4 and 8 bits, a 5-5-5 word
// at 16, and 0x00RRGGBB at 24 and 32.
Bytes bmpOf(int width, int height, int bits, const std::function<uint32_t(int, int)>& value,
            const std::vector<uint32_t>& palette = {}) {
    const Bytes rows = res::testing::packedRows(width, height, bits, value);
    // A palette shorter than the depth allows says how many colours it has.
    const uint32_t used = bits <= 8 && palette.size() < (size_t(1) << bits) ? uint32_t(palette.size()) : 0;
    return res::testing::bmpFile(res::testing::dib(width, height, bits, palette, rows, used), palette.size() * 4);
}

std::vector<uint32_t> greys(int count) {
    std::vector<uint32_t> p;
    for (int i = 0; i < count; ++i) p.push_back(uint32_t(i) * 0x010101u);
    return p;
}

// A repeatable scatter of values below `range`.
uint32_t noise(int x, int y, uint32_t range) { return ((uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u)) % range; }

// What a reader hands over for a part, laid out as a picture of the part's size.
class Collected final : public platform::SpanSink {
public:
    explicit Collected(const Rect& part)
        : part_(part), pixels(size_t(std::max(0, part.width())) * size_t(std::max(0, part.height())), 0xDEADBEEF) {}
    void span(int x, int y, int count, const uint32_t* from) override {
        EXPECT_TRUE(part_.contains(Rect{x, y, x + count, y + 1})) << "a span outside the part";
        for (int i = 0; i < count; ++i)
            pixels[size_t(y - part_.top) * size_t(part_.width()) + size_t(x - part_.left + i)] = from[i];
    }
    Rect part_;
    std::vector<uint32_t> pixels;
};

std::string named(const Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// The compact form's pixels of `part` against the BMP file's.
void expectSamePart(const Bytes& compact, const Bytes& bmp, const Rect& part) {
    const Rect cut = part.intersected(Rect{0, 0, 1 << 14, 1 << 14});
    Collected fromBmp(cut), fromCompact(cut);
    ASSERT_TRUE(res::readBmpPart(bmp.data(), bmp.size(), part, fromBmp));
    ASSERT_TRUE(res::readCompactPart(compact.data(), compact.size(), part, fromCompact));
    EXPECT_EQ(fromCompact.pixels, fromBmp.pixels) << "part " << named(part);
}

struct Case {
    const char* name;
    Bytes bmp;
};

std::vector<Case> packedCases() {
    std::vector<Case> cases;
    const auto sixteen = res::testing::sixteen();
    // Odd widths; rows repeated, and repeated right to left.
    cases.push_back(
        {"1-bit, 9 wide",
         bmpOf(9, 4, 1, [](int x, int y) { return y == 1 ? 1u : uint32_t(x % 3 == y % 2); }, {0x000000, 0xFFFFFF})});
    cases.push_back({"4-bit, rows mirrored and repeated", bmpOf(
                                                              7, 6, 4,
                                                              [](int x, int y) {
                                                                  const int col = y % 3 == 1 ? 6 - x : x;
                                                                  return uint32_t(col < 2 ? 1 : col < 5 ? 15 : col);
                                                              },
                                                              sixteen)});
    cases.push_back({"4-bit, sixteen colours, single pixels",
                     bmpOf(
                         11, 5, 4, [](int x, int y) { return noise(x, y, 16); }, greys(16))});
    cases.push_back({"8-bit with few colours",
                     bmpOf(
                         13, 5, 8, [](int x, int y) { return uint32_t((x / 3 + y) % 5 * 40); }, greys(256))});
    // More than sixteen colours: literal pixels beside short and long runs.
    cases.push_back({"8-bit, 40 colours", bmpOf(
                                              23, 7, 8,
                                              [](int x, int y) {
                                                  if (y == 2) return uint32_t(x / 2 % 40); // pairs
                                                  if (y == 4) return uint32_t(22 - x);     // mirror of row 3
                                                  if (y == 3) return uint32_t(x);
                                                  return x < 9 ? noise(x, y, 40) : uint32_t(30 + (x > 15));
                                              },
                                              greys(40))});
    cases.push_back({"16-bit", bmpOf(6, 3, 16, [](int x, int y) { return x < 3 ? 0x7C00u : uint32_t(0x001F + y); })});
    cases.push_back({"24-bit", bmpOf(5, 4, 24, [](int x, int y) { return x + y < 4 ? 0x123456u : 0xFEDCBAu; })});
    cases.push_back({"32-bit", bmpOf(3, 3, 32, [](int x, int y) { return x == y ? 0xFFFFFFu : 0x102030u; })});
    cases.push_back({"1 x 1", bmpOf(
                                  1, 1, 4, [](int, int) { return 3u; }, sixteen)});
    // Wider than the readers' span buffer: runs longer than one code holds, rows read in
    // more than one span, and a wide row stored right to left.
    cases.push_back({"4-bit, 601 wide", bmpOf(
                                            601, 3, 4,
                                            [](int x, int y) {
                                                const int col = y == 2 ? 600 - x : x;
                                                return col < 300 ? 1u : col < 590 ? uint32_t(col % 7 == 0) + 2 : 15u;
                                            },
                                            sixteen)});
    cases.push_back({"8-bit, 301 wide", bmpOf(
                                            301, 3, 8,
                                            [](int x, int y) {
                                                const int col = y == 1 ? 300 - x : x;
                                                if (y == 2) return x < 130 ? 9u : noise(x, y, 200);
                                                return col < 150 ? 17u : noise(col, 0, 200);
                                            },
                                            greys(256))});
    return cases;
}

// Every part of a small picture; the parts that matter of a wide one.
std::vector<Rect> partsOf(int w, int h) {
    std::vector<Rect> parts;
    if (w <= 40) {
        for (int left = 0; left < w; ++left)
            for (int right = left + 1; right <= w; ++right)
                for (int top = 0; top < h; ++top)
                    for (int bottom = top + 1; bottom <= h; ++bottom) parts.push_back(Rect{left, top, right, bottom});
    } else {
        for (int x : {0, 1, 254, 255, 256, 257, 299, 300, 301, w / 2, w - 2, w - 1}) {
            parts.push_back(Rect{x, 0, x + 1, h});
            parts.push_back(Rect{x, 0, w, h});
            parts.push_back(Rect{0, 0, x + 1, h});
        }
    }
    parts.push_back(Rect{-3, -2, w + 4, h + 5}); // beyond every edge
    parts.push_back(Rect{w, 0, w + 3, h});       // beside it: nothing
    return parts;
}

TEST(CompactBitmaps, EveryPartReadsAsTheBmpFileGivesIt) {
    for (const Case& c : packedCases()) {
        SCOPED_TRACE(c.name);
        // Packed, not read back as kavro-rc does: a fault shows here, not as the file kept.
        auto maybe = packBitmap(c.bmp);
        ASSERT_TRUE(maybe.has_value()) << "not packed";
        const Bytes& compact = *maybe;
        auto packed = res::checkCompactPicture(compact.data(), compact.size());
        ASSERT_TRUE(packed.has_value());
        auto bmp = res::checkBmp(c.bmp.data(), c.bmp.size());
        ASSERT_TRUE(bmp.has_value());
        EXPECT_LT(compact.size(), c.bmp.size());
        EXPECT_EQ(packed->width, bmp->width);
        EXPECT_EQ(packed->height, bmp->height);
        EXPECT_EQ(packed->bitsPerPixel, bmp->bitsPerPixel);
        for (const Rect& part : partsOf(bmp->width, bmp->height)) expectSamePart(compact, c.bmp, part);
    }
}

TEST(CompactBitmaps, RowTablesGrowPastTheShortEntries) {
    // Codes of more than 32 KB: the row table's entries take four bytes.
    const int w = 400, h = 200;
    Bytes bmp = bmpOf(
        w, h, 8, [](int x, int y) { return x < 200 ? noise(x, y, 256) : 5u; }, greys(256));
    auto maybe = packBitmap(bmp);
    ASSERT_TRUE(maybe.has_value());
    const Bytes& compact = *maybe;
    ASSERT_TRUE(res::checkCompactPicture(compact.data(), compact.size()).has_value());
    res::CompactHeader header;
    std::memcpy(&header, compact.data(), sizeof header);
    EXPECT_EQ(header.flags, res::kWideRowEntries);
    for (const Rect& part : {Rect{0, 0, w, h}, Rect{199, h - 2, 201, h}, Rect{150, 100, 390, 101}})
        expectSamePart(compact, bmp, part);
}

TEST(CompactBitmaps, PicturesTheFormWouldNotServeStayAsTheyWere) {
    const Case kept[] = {
        {"more than 256 colours", bmpOf(17, 16, 24, [](int x, int y) { return uint32_t(y * 17 + x) * 61u; })},
        // Noise at 4 bits: a code a pixel is twice the file's size.
        {"larger packed", bmpOf(
                              64, 16, 4, [](int x, int y) { return noise(x, y, 16); }, greys(16))},
        // Compressed: the layer's decoder refuses it, and it still goes in as the script named it.
        {"refused by the decoder",
         [] {
             Bytes b = bmpOf(
                 3, 2, 8, [](int x, int) { return uint32_t(x); }, greys(4));
             b[14 + 16] = 1; // BI_RLE8
             return b;
         }()},
    };
    for (const Case& c : kept) {
        EXPECT_FALSE(packBitmap(c.bmp).has_value()) << c.name;
        EXPECT_EQ(compactBitmap(c.bmp), c.bmp) << c.name;
    }
}

TEST(CompactBitmaps, TheRealArtPacksAndReadsBackAsTheProgramTableHoldsIt) {
    CompileOptions options = testing::symbolOptions();
    options.includeDirs.push_back(std::string(KAVRO_BINARY_DIR) + "/resources/art");
    CompileResult r = compileScript(testing::realScript(), options);
    ASSERT_TRUE(r.ok) << r.error;
    const res::ResourceTable& table = res::programResources;
    ASSERT_EQ(table.bitmapCount, r.script.bitmaps.size());
    size_t files = 0, packed = 0;
    for (size_t i = 0; i < r.script.bitmaps.size(); ++i) {
        const Picture& p = r.script.bitmaps[i];
        SCOPED_TRACE(p.fileName);
        const Bytes compact = compactBitmap(p.bytes);
        ASSERT_TRUE(res::checkCompactPicture(compact.data(), compact.size()).has_value());
        auto whole = res::decodeBmp(p.bytes.data(), p.bytes.size());
        ASSERT_TRUE(whole.has_value());
        Collected got(whole->pixels.bounds());
        ASSERT_TRUE(res::readCompactPart(compact.data(), compact.size(), whole->pixels.bounds(), got));
        EXPECT_TRUE(std::equal(got.pixels.begin(), got.pixels.end(), whole->pixels.data()));
        EXPECT_EQ(Bytes(table.bitmaps[i].data, table.bitmaps[i].data + table.bitmaps[i].size), compact);
        files += p.bytes.size();
        packed += compact.size();
    }
    // What the page's program is spared: the 177 KB of the files came to 43 KB.
    EXPECT_LT(packed * 3, files);
}

} // namespace
} // namespace kavro::rc
