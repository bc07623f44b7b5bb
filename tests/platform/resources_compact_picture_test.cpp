// The compact picture form read from bytes written by hand where its layout puts them (so
// the reader is checked against the form, not against the packer): both codes, mirrored
// rows, long runs, and damaged pictures read without leaving their bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "api/windows_api.h"
#include "resources/compact_picture.h"
#include "resources/resource_ids.h"
#include "resources/resources.h"
#include "resources_test_pictures.h"

namespace kavro::platform::res {
namespace {

using namespace testing;

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

// The header, palette and row entries (2 bytes each), then the codes.
Bytes compact(int width, int height, int bits, const std::vector<uint32_t>& palette,
              const std::vector<uint32_t>& rowEntries, const Bytes& codes) {
    Bytes b{'K', 'C', 'P', '1'};
    put16(b, uint32_t(width));
    put16(b, uint32_t(height));
    b.push_back(uint8_t(bits));
    b.push_back(0);
    put16(b, uint32_t(palette.size()));
    for (uint32_t c : palette) {
        b.push_back(uint8_t(c));
        b.push_back(uint8_t(c >> 8));
        b.push_back(uint8_t(c >> 16));
    }
    for (uint32_t e : rowEntries) put16(b, e);
    b.insert(b.end(), codes.begin(), codes.end());
    return b;
}

// 20 wide, nibble codes: row 0 is 17 red (a long run), 2 green, 1 blue; row 1 is row 0
// right to left; row 2 names an index past the palette and its codes end after 3 pixels.
Bytes nibblePicture() {
    return compact(20, 3, 4, {kRed, kGreen, kBlue}, {0, 0x8000, 4}, {0xF0, 0x01, 0x11, 0x02, 0x25});
}

std::vector<uint32_t> readWhole(const Bytes& b, int w, int h, const Rect& part) {
    std::vector<uint32_t> got(size_t(w) * size_t(h), 0xDEADBEEF);
    class Into final : public SpanSink {
    public:
        Into(std::vector<uint32_t>& to, int w) : to_(to), w_(w) {}
        void span(int x, int y, int count, const uint32_t* from) override {
            std::copy_n(from, count, to_.begin() + long(y) * w_ + x);
            ++spans;
        }
        int spans = 0;

    private:
        std::vector<uint32_t>& to_;
        int w_;
    } into(got, w);
    EXPECT_TRUE(readCompactPart(b.data(), b.size(), part, into));
    return got;
}

TEST(CompactPicture, ReadsRunsMirroredRowsAndMissingPixelsAsTheFormSays) {
    // Row 2 is black: past the palette, then past the codes.
    std::vector<uint32_t> want(60, 0u);
    for (int x = 0; x < 20; ++x) {
        const uint32_t c = x < 17 ? kRed : x < 19 ? kGreen : kBlue;
        want[size_t(x)] = c;
        want[size_t(20 + 19 - x)] = c;
    }
    const Bytes b = nibblePicture();
    auto size = checkCompactPicture(b.data(), b.size());
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 20);
    EXPECT_EQ(size->height, 3);
    EXPECT_EQ(size->bitsPerPixel, 4);
    EXPECT_EQ(readWhole(b, 20, 3, Rect{0, 0, 20, 3}), want);
    // A part within the long run and across the mirrored row's ends.
    for (Rect part : {Rect{3, 0, 18, 2}, Rect{19, 1, 20, 2}, Rect{0, 1, 1, 3}}) {
        std::vector<uint32_t> got = readWhole(b, 20, 3, part);
        for (int y = part.top; y < part.bottom; ++y)
            for (int x = part.left; x < part.right; ++x) EXPECT_EQ(got[size_t(y * 20 + x)], want[size_t(y * 20 + x)]);
    }

    // More than 16 colours: byte codes. Three literal pixels, then a run of three.
    std::vector<uint32_t> seventeen(17, 0x101010);
    seventeen[1] = kGreen;
    seventeen[16] = kBlue;
    const Bytes bytes = compact(6, 1, 8, seventeen, {0}, {0x02, 1, 0, 16, 0x81, 16});
    EXPECT_EQ(readWhole(bytes, 6, 1, Rect{0, 0, 6, 1}),
              (std::vector<uint32_t>{kGreen, 0x101010, kBlue, kBlue, kBlue, kBlue}));
    EXPECT_EQ(readWhole(bytes, 6, 1, Rect{2, 0, 4, 1})[2], kBlue);
}

TEST(CompactPicture, RefusesBadHeadersAndReadsDamagedCodesInsideTheirBytes) {
    const Bytes good = nibblePicture();
    auto with = [&](size_t at, uint32_t value) {
        Bytes b = good;
        b.at(at) = uint8_t(value);
        b.at(at + 1) = uint8_t(value >> 8);
        return b;
    };
    struct Bad {
        const char* name;
        Bytes bytes;
    };
    const std::vector<Bad> bad = {
        {"a BMP file's start", with(0, 'B' | 'M' << 8)},
        {"zero width", with(4, 0)},
        {"zero height", with(6, 0)},
        {"too wide", with(4, 16385)},
        {"no palette", with(10, 0)},
        {"more than 256 colours", with(10, 257)},
        {"an unknown flag", with(8, 4 | 2 << 8)},
        {"a row table past the end", with(6, 200)},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(checkCompactPicture(b.bytes.data(), b.bytes.size()).has_value()) << b.name;
        class Count final : public SpanSink {
        public:
            void span(int, int, int, const uint32_t*) override { ++spans; }
            int spans = 0;
        } count;
        EXPECT_FALSE(readCompactPart(b.bytes.data(), b.bytes.size(), Rect{0, 0, 20, 3}, count)) << b.name;
        EXPECT_EQ(count.spans, 0) << b.name;
    }
    EXPECT_FALSE(checkCompactPicture(nullptr, 100).has_value());
    // Every prefix: refused while the header and row table are cut, then read inside its
    // own bytes (the sanitizers' build sees any read past them), the missing pixels black.
    const std::vector<uint32_t> whole = readWhole(good, 20, 3, Rect{0, 0, 20, 3});
    for (size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(std::to_string(n) + " bytes");
        Bytes prefix(good.begin(), good.begin() + long(n));
        const bool tableWhole = n >= 12 + 9 + 6;
        ASSERT_EQ(checkCompactPicture(prefix.data(), prefix.size()).has_value(), tableWhole);
        if (!tableWhole) continue;
        std::vector<uint32_t> got = readWhole(prefix, 20, 3, Rect{0, 0, 20, 3});
        for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i] == whole[i] || got[i] == 0u) << i;
    }
    // A row whose codes would start past the end: black.
    const Bytes lost = compact(2, 1, 4, {kRed}, {0x7000}, {0x10});
    EXPECT_EQ(readWhole(lost, 2, 1, Rect{0, 0, 2, 1}), (std::vector<uint32_t>{0, 0}));
}

TEST(CompactPicture, LoadsAsABitmapOfTheFilesSizeAndDepth) {
    setProgramResources(programResources);
    HBITMAP banner = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_BANNER));
    ASSERT_NE(banner, nullptr);
    BITMAP info{};
    ASSERT_NE(GetObjectA(banner, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 506);
    EXPECT_EQ(info.bmHeight, 97);
    EXPECT_EQ(info.bmBitsPixel, 8);
    DeleteObject(banner);
}

} // namespace
} // namespace kavro::platform::res
