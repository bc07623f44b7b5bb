// The picture decoders of the resource module: BMP rows of every depth and order, ICO
// images with their masks, and malformed files refused without reading past their end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "resources/bmp_decoder.h"
#include "resources/ico_decoder.h"
#include "resources_test_pictures.h"

namespace kavro::platform::res {
namespace {

using namespace testing;

struct DecodeCase {
    const char* name;
    Bytes file;
    int width, height, bits;
    std::vector<uint32_t> pixels; // top to bottom
};

std::vector<DecodeCase> decodeCases() {
    std::vector<DecodeCase> cases;
    // 4 bits, odd width (rows padded to 4 bytes), bottom-up: the file's first row is the picture's last.
    Bytes rows4 = {0xF0, 0x10, 0x00, 0x00, /* top row: */ 0x12, 0x30, 0x00, 0x00};
    cases.push_back({"4-bit bottom-up",
                     bmpFile(dib(3, 2, 4, sixteen(), rows4), 64),
                     3,
                     2,
                     4,
                     {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0xFF0000}});
    // 8 bits with a short palette (colours used 3), top-down; index 7 lies outside the palette.
    std::vector<uint32_t> three = {0x123456, 0xABCDEF, 0x00FF00};
    Bytes rows8 = {0, 1, 0, 0, 2, 7, 0, 0};
    cases.push_back({"8-bit top-down, short palette",
                     bmpFile(dib(2, -2, 8, three, rows8, 3), 12),
                     2,
                     2,
                     8,
                     {0x123456, 0xABCDEF, 0x00FF00, 0x000000}});
    // 8 bits bottom-up with a gap before the pixels that the header's offset skips.
    std::vector<uint32_t> palette256(256, 0);
    palette256[200] = 0xC0C0C0;
    palette256[255] = 0x102030;
    Bytes rows8b = {255, 200, 0, 0, 200, 255, 0, 0};
    cases.push_back({"8-bit bottom-up after a gap",
                     bmpFile(dib(2, 2, 8, palette256, rows8b), 1024, 6),
                     2,
                     2,
                     8,
                     {0xC0C0C0, 0x102030, 0x102030, 0xC0C0C0}});
    // 1 bit: nine pixels across two bytes of each row.
    Bytes rows1 = {0b10101010, 0b10000000, 0, 0};
    cases.push_back({"1-bit",
                     bmpFile(dib(9, 1, 1, {0x000000, 0xFFFFFF}, rows1), 8),
                     9,
                     1,
                     1,
                     {0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF}});
    // 24 bits: blue, green, red bytes; rows of 2 pixels padded from 6 to 8 bytes.
    Bytes rows24 = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0, 0, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0, 0};
    cases.push_back({"24-bit bottom-up",
                     bmpFile(dib(2, 2, 24, {}, rows24), 0),
                     2,
                     2,
                     24,
                     {0x302010, 0x605040, 0x030201, 0x060504}});
    // Without its file header, as a DIB: the pixels follow the palette.
    cases.push_back({"DIB without file header",
                     dib(3, 2, 4, sixteen(), rows4),
                     3,
                     2,
                     4,
                     {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0xFF0000}});
    return cases;
}

TEST(BmpDecoder, DecodesEveryDepthAndRowOrder) {
    for (const DecodeCase& c : decodeCases()) {
        SCOPED_TRACE(c.name);
        auto d = decodeBmp(c.file.data(), c.file.size());
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->bitsPerPixel, c.bits);
        ASSERT_EQ(d->pixels.width(), c.width);
        ASSERT_EQ(d->pixels.height(), c.height);
        std::vector<uint32_t> got(d->pixels.data(), d->pixels.data() + c.width * c.height);
        EXPECT_EQ(got, c.pixels);
    }
}

// What readBmpPart hands over, laid out as a picture of the part's size; every pixel
// starts out as one no picture here has, so a pixel never handed over shows.
class Collected final : public SpanSink {
public:
    explicit Collected(const Rect& part)
        : part_(part), pixels(size_t(std::max(0, part.width())) * size_t(std::max(0, part.height())), kUnset) {}
    void span(int x, int y, int count, const uint32_t* from) override {
        ++spans;
        ASSERT_TRUE(part_.contains(Rect{x, y, x + count, y + 1})) << "a span outside the part";
        for (int i = 0; i < count; ++i)
            pixels[size_t(y - part_.top) * size_t(part_.width()) + size_t(x - part_.left + i)] = from[i];
    }
    static constexpr uint32_t kUnset = 0xDEADBEEF;

private:
    Rect part_;

public:
    std::vector<uint32_t> pixels;
    int spans = 0;
};

TEST(BmpDecoder, ReadsAnyPartOfAPictureAsTheWholeDecodes) {
    std::vector<DecodeCase> cases = decodeCases();
    // Wider than the decoder's span buffer, 4 bits and an odd width: spans end mid-byte.
    const int wide = 601;
    Bytes rows;
    for (int y = 0; y < 3; ++y)
        for (size_t i = 0; i < dibRowBytes(wide, 4); ++i) rows.push_back(uint8_t(i * 7 + size_t(y) * 31));
    cases.push_back({"4-bit, wide", bmpFile(dib(wide, 3, 4, sixteen(), rows), 64), wide, 3, 4, {}});
    for (const DecodeCase& c : cases) {
        auto whole = decodeBmp(c.file.data(), c.file.size());
        ASSERT_TRUE(whole.has_value()) << c.name;
        const int w = c.width, h = c.height;
        // All of it, from an odd column, to one short of the end, one pixel, and beyond it.
        for (Rect part : {Rect{0, 0, w, h}, Rect{1, 0, w, h}, Rect{0, 1, w - 1, h},
                          Rect{w / 2 | 1, h - 1, w / 2 + 2, h}, Rect{-3, -2, w + 4, h + 5}}) {
            SCOPED_TRACE(std::string(c.name) + " part " + std::to_string(part.left) + "," + std::to_string(part.top) +
                         "," + std::to_string(part.right) + "," + std::to_string(part.bottom));
            const Rect cut = part.intersected(Rect{0, 0, w, h});
            Collected got(cut);
            ASSERT_TRUE(readBmpPart(c.file.data(), c.file.size(), part, got));
            std::vector<uint32_t> expected;
            for (int y = cut.top; y < cut.bottom; ++y)
                for (int x = cut.left; x < cut.right; ++x) expected.push_back(whole->pixels.at(x, y));
            EXPECT_EQ(got.pixels, expected);
        }
    }
}

TEST(BmpDecoder, RefusesMalformedFiles) {
    Bytes good = bmpFile(dib(3, 2, 4, sixteen(), {0xF0, 0x10, 0, 0, 0x12, 0x30, 0, 0}), 64);
    auto with = [&](size_t at, uint32_t value, int bytes) {
        Bytes b = good;
        for (int i = 0; i < bytes; ++i) b.at(at + size_t(i)) = uint8_t(value >> (8 * i));
        return b;
    };
    struct Bad {
        const char* name;
        Bytes file;
    };
    const std::vector<Bad> bad = {
        {"empty", {}},
        {"rle compressed", with(14 + 16, 2, 4)},
        {"zero width", with(14 + 4, 0, 4)},
        {"zero height", with(14 + 8, 0, 4)},
        {"huge width", with(14 + 4, 100000, 4)},
        {"five bits per pixel", with(14 + 14, 5, 2)},
        {"two planes", with(14 + 12, 2, 2)},
        {"more colours than four bits hold", with(14 + 32, 17, 4)},
        {"unknown header size", with(14, 20, 4)},
        {"header larger than the file", with(14, 4000, 4)},
        {"pixel offset past the end", with(10, 5000, 4)},
        {"pixel offset inside the file header", with(10, 4, 4)},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(decodeBmp(b.file.data(), b.file.size()).has_value()) << b.name;
        Collected none(Rect{0, 0, 3, 2});
        EXPECT_FALSE(readBmpPart(b.file.data(), b.file.size(), Rect{0, 0, 3, 2}, none)) << b.name;
        EXPECT_EQ(none.spans, 0) << b.name;
    }
    EXPECT_FALSE(decodeBmp(nullptr, 100).has_value());
    // Every shorter prefix of a good file is refused, and none is read past its end.
    for (size_t n = 0; n < good.size(); ++n) {
        Bytes prefix(good.begin(), good.begin() + long(n));
        EXPECT_FALSE(decodeBmp(prefix.data(), prefix.size()).has_value()) << n << " bytes";
    }
}

TEST(IcoDecoder, SplitsTheImageIntoPictureAndMask) {
    // Picture top row: red, green; bottom row: blue, white. The top-left pixel is see-through.
    Bytes colour = {0x3F, 0, 0, 0, /* top: */ 0x12, 0, 0, 0};
    Bytes mask = {0x00, 0, 0, 0, /* top: */ 0x80, 0, 0, 0};
    Bytes file = icoFile(2, colour, mask);
    auto icon = decodeIco(file.data(), file.size());
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->bitsPerPixel, 4);
    ASSERT_EQ(icon->picture.width(), 2);
    ASSERT_EQ(icon->picture.height(), 2);
    EXPECT_EQ(icon->picture.at(0, 0), 0u); // see-through: no colour of its own
    EXPECT_EQ(icon->mask.at(0, 0), 0xFFFFFFu);
    EXPECT_EQ(icon->picture.at(1, 0), 0x00FF00u);
    EXPECT_EQ(icon->picture.at(0, 1), 0x0000FFu);
    EXPECT_EQ(icon->picture.at(1, 1), 0xFFFFFFu);
    for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {1, 1}}) EXPECT_EQ(icon->mask.at(x, y), 0u);
}

TEST(IcoDecoder, RefusesMalformedFiles) {
    Bytes good = icoFile(2, {0x3F, 0, 0, 0, 0x12, 0, 0, 0}, {0, 0, 0, 0, 0x80, 0, 0, 0});
    ASSERT_TRUE(decodeIco(good.data(), good.size()).has_value());
    for (size_t n = 0; n < good.size(); ++n) {
        Bytes prefix(good.begin(), good.begin() + long(n));
        EXPECT_FALSE(decodeIco(prefix.data(), prefix.size()).has_value()) << n << " bytes";
    }
    Bytes cursorFile = good;
    cursorFile[2] = 2; // type 2 is a cursor file
    EXPECT_FALSE(decodeIco(cursorFile.data(), cursorFile.size()).has_value());
    Bytes png = good;
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::copy(std::begin(signature), std::end(signature), png.begin() + 22);
    EXPECT_FALSE(decodeIco(png.data(), png.size()).has_value());
}

} // namespace
} // namespace kavro::platform::res
