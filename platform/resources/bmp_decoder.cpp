/*
 * Reads uncompressed BMP data, with or without its file header, into 0x00RRGGBB pixels. locateBmp
 * finds and bounds-checks the header, palette and pixel rows, and decodeBmp, readBmpPart and
 * checkBmp all start from it. The first decodes the whole picture through decodeDibRows, the
 * second sends a rectangle to a sink in short spans, and the third returns only size and depth.
 * Both decoding paths end in decodeSpan, which does no bounds checks of its own and relies on
 * those made before it.
 */
#include "resources/bmp_decoder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace kavro::platform::res {

namespace {

uint32_t le16(const unsigned char* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
uint32_t le32(const unsigned char* p) { return le16(p) | (le16(p + 2) << 16); }

constexpr uint32_t kBiRgb = 0;

// Repeats the top bits in the low ones so that the full range is reached: 31 gives 248 | 7 = 255,
// and 0 stays 0.
uint32_t expand5(uint32_t v) { return (v << 3) | (v >> 2); }

} // namespace

// Rows are padded to whole 4-byte units: 9 pixels at 4 bits are 36 bits, so (36 + 31) / 32 = 2
// units, 8 bytes.
size_t dibRowBytes(int width, int bitsPerPixel) { return ((size_t(width) * size_t(bitsPerPixel) + 31) / 32) * 4; }

// Reads and checks the header at the start of a DIB. heightFactor divides the stored height, for
// data whose header counts more rows than the picture has: a stored 64 with factor 2 gives 32.
// Such a height must divide evenly and can't be negative. On success the palette is known to lie
// within size, but the pixel rows haven't been checked yet.
std::optional<DibInfo> readDibHeader(const unsigned char* data, size_t size, int heightFactor) {
    if (size < 12) return std::nullopt;
    DibInfo info;
    info.headerSize = le32(data);
    // 64 bits wide, so that taking the absolute value of the lowest 32-bit height can't overflow.
    int64_t height = 0;
    uint32_t colourCount = 0;
    if (info.headerSize == 12) { // the old core header: 16-bit sizes, 3-byte palette entries
        info.width = int(le16(data + 4));
        height = le16(data + 6);
        if (le16(data + 8) != 1) return std::nullopt;
        info.bitsPerPixel = int(le16(data + 10));
        info.paletteEntrySize = 3;
    } else {
        if (info.headerSize < 40 || info.headerSize > size) return std::nullopt;
        info.width = static_cast<int32_t>(le32(data + 4));
        height = static_cast<int32_t>(le32(data + 8));
        if (le16(data + 12) != 1) return std::nullopt;
        info.bitsPerPixel = int(le16(data + 14));
        if (le32(data + 16) != kBiRgb) return std::nullopt; // compressed or bit-field pixels
        colourCount = le32(data + 32);
    }
    if (!isBmpDepth(info.bitsPerPixel)) return std::nullopt;
    // A negative height marks rows stored from the top down; otherwise the bottom row comes first.
    info.topDown = height < 0;
    height = std::llabs(height);
    if (info.topDown && heightFactor != 1) return std::nullopt;
    if (height % heightFactor != 0) return std::nullopt;
    info.height = static_cast<int>(height / heightFactor);
    if (info.width <= 0 || info.height <= 0 || info.width > kMaxPictureSide || info.height > kMaxPictureSide)
        return std::nullopt;
    if (info.bitsPerPixel <= 8) {
        uint32_t most = 1u << info.bitsPerPixel;
        if (colourCount > most) return std::nullopt;
        // A count of 0 means a full palette, so 256 entries at 8 bits.
        info.paletteEntries = int(colourCount ? colourCount : most);
    } else {
        if (colourCount > 256) return std::nullopt;
        // Still counted, because without a file header the pixels are taken to start after this
        // table.
        info.paletteEntries = int(colourCount); // an optional table for display hints; unused
    }
    info.paletteOffset = info.headerSize;
    if (info.paletteOffset + size_t(info.paletteEntries) * info.paletteEntrySize > size) return std::nullopt;
    return info;
}

namespace {

// The colours of a palette picture, all 256 indices: one outside the palette is black.
// At 4 bits also every byte's two pixels, so that a byte is one look-up and one store.
struct Palette {
    // Zero-filled, so that an index past a short palette finds black and decodeSpan needs no check
    // for it.
    std::array<uint32_t, 256> colour{};
    std::array<uint64_t, 256> pairs{};
};

void readPalette(const DibInfo& info, const unsigned char* palette, Palette& out) {
    for (int i = 0; i < info.paletteEntries && i < 256; ++i) {
        const unsigned char* e = palette + size_t(i) * info.paletteEntrySize;
        out.colour[size_t(i)] = (uint32_t(e[2]) << 16) | (uint32_t(e[1]) << 8) | e[0];
    }
    // The left pixel is the byte's high half and goes into the low 32 bits, which a little-endian
    // machine stores first. Byte 0x1A thus becomes colour 1 followed by colour 10.
    if (info.bitsPerPixel == 4)
        for (size_t b = 0; b < 256; ++b) out.pairs[b] = out.colour[b >> 4] | (uint64_t(out.colour[b & 15]) << 32);
}

// Pixels `from` to `to` of one row of each depth into dst[0...]; at 4 bits a whole byte
// at a time, but for a first pixel in the second half of its byte.
void decodeSpan(const DibInfo& info, const Palette& palette, const unsigned char* row, int from, int to,
                uint32_t* dst) {
    const auto& colour = palette.colour;
    switch (info.bitsPerPixel) {
    case 1:
        // The leftmost pixel is the top bit: x = 10 reads byte 1 shifted right by 5.
        for (int x = from; x < to; ++x) *dst++ = colour[(row[x >> 3] >> (7 - (x & 7))) & 1];
        break;
    case 4: {
        int x = from;
        // For pixels 3 to 8, this takes pixel 3 from the low half of byte 1, and the loop then
        // copies bytes 2 and 3 as pairs. Were the end 7, the loop would stop after byte 2 and the
        // last line would take pixel 6 from the high half of byte 3.
        if ((x & 1) && x < to) *dst++ = colour[row[x++ >> 1] & 15];
        for (; x + 1 < to; x += 2, dst += 2) std::memcpy(dst, &palette.pairs[row[x >> 1]], sizeof(uint64_t));
        if (x < to) *dst = colour[row[x >> 1] >> 4];
        break;
    }
    case 8:
        for (int x = from; x < to; ++x) *dst++ = colour[row[x]];
        break;
    case 16:
        for (int x = from; x < to; ++x) {
            uint32_t v = le16(row + size_t(x) * 2); // 5-5-5
            *dst++ = (expand5((v >> 10) & 31) << 16) | (expand5((v >> 5) & 31) << 8) | expand5(v & 31);
        }
        break;
    default: {
        // 3 bytes a pixel at 24 bits and 4 at 32, where the fourth is skipped.
        const size_t step = size_t(info.bitsPerPixel / 8);
        for (int x = from; x < to; ++x) {
            const unsigned char* p = row + size_t(x) * step;
            *dst++ = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        }
    }
    }
}

void decodeRow(const DibInfo& info, const Palette& palette, const unsigned char* row, uint32_t* dst) {
    decodeSpan(info, palette, row, 0, info.width, dst);
}

} // namespace

namespace {
// size counts the bytes from the first pixel row on, while dibSize counts from the header and
// bounds the palette.
bool rowsFit(const DibInfo& info, size_t dibSize, size_t size) {
    return dibRowBytes(info.width, info.bitsPerPixel) * size_t(info.height) <= size &&
           info.paletteOffset + size_t(info.paletteEntries) * info.paletteEntrySize <= dibSize;
}
} // namespace

std::optional<Surface> decodeDibRows(const DibInfo& info, const unsigned char* dib, size_t dibSize,
                                     const unsigned char* pixels, size_t size) {
    if (!rowsFit(info, dibSize, size)) return std::nullopt;
    size_t stride = dibRowBytes(info.width, info.bitsPerPixel);
    Palette palette;
    readPalette(info, dib + info.paletteOffset, palette);
    Surface out(info.width, info.height);
    // Stored row 0 of a bottom-up picture 3 rows high lands in row 2 of the surface.
    for (int r = 0; r < info.height; ++r)
        decodeRow(info, palette, pixels + stride * size_t(r), out.row(info.topDown ? r : info.height - 1 - r));
    return out;
}

namespace {

// Where a BMP's parts lie, every bound checked: what decoding it needs and cannot fail on.
struct LocatedBmp {
    DibInfo info;
    const unsigned char* dib;
    size_t dibSize;
    size_t pixelsAt; // from the DIB's start
};

std::optional<LocatedBmp> locateBmp(const unsigned char* data, size_t size) {
    if (!data) return std::nullopt;
    const unsigned char* dib = data;
    size_t dibSize = size;
    std::optional<size_t> pixelOffset; // from the DIB's start
    if (size >= 14 && data[0] == 'B' && data[1] == 'M') {
        dib = data + 14;
        dibSize = size - 14;
        uint32_t offBits = le32(data + 10);
        if (offBits < 14 || offBits >= size) return std::nullopt;
        // The file counts the offset from its own start, 14 bytes before the DIB: 1078 becomes
        // 1064, just past a 40-byte header and 256 entries of 4 bytes.
        pixelOffset = offBits - 14;
    }
    auto info = readDibHeader(dib, dibSize, 1);
    if (!info) return std::nullopt;
    size_t at =
        pixelOffset ? *pixelOffset : info->paletteOffset + size_t(info->paletteEntries) * info->paletteEntrySize;
    // The first test must stay first, since dibSize - at would wrap round to a huge size if at
    // were larger.
    if (at > dibSize || !rowsFit(*info, dibSize, dibSize - at)) return std::nullopt;
    return LocatedBmp{*info, dib, dibSize, at};
}

} // namespace

std::optional<DecodedBitmap> decodeBmp(const unsigned char* data, size_t size) {
    auto bmp = locateBmp(data, size);
    if (!bmp) return std::nullopt;
    auto pixels =
        decodeDibRows(bmp->info, bmp->dib, bmp->dibSize, bmp->dib + bmp->pixelsAt, bmp->dibSize - bmp->pixelsAt);
    if (!pixels) return std::nullopt;
    return DecodedBitmap{std::move(*pixels), bmp->info.bitsPerPixel};
}

// Spans reach the sink from the top row down and from left to right, in the picture's coordinates
// rather than the part's. An empty cut sends none and still returns true; false means the data was
// refused.
bool readBmpPart(const unsigned char* data, size_t size, const Rect& part, SpanSink& sink) {
    auto bmp = locateBmp(data, size);
    if (!bmp) return false;
    const DibInfo& info = bmp->info;
    const Rect cut = part.intersected(Rect{0, 0, info.width, info.height});
    const size_t stride = dibRowBytes(info.width, info.bitsPerPixel);
    const unsigned char* pixels = bmp->dib + bmp->pixelsAt;
    Palette palette;
    readPalette(info, bmp->dib + info.paletteOffset, palette);
    // A span at a time through a small buffer, however wide the picture.
    constexpr int kSpan = 256;
    uint32_t buffer[kSpan];
    for (int y = cut.top; y < cut.bottom; ++y) {
        const unsigned char* row = pixels + stride * size_t(info.topDown ? y : info.height - 1 - y);
        for (int x = cut.left; x < cut.right; x += kSpan) {
            // A cut 600 pixels wide goes out as spans of 256, 256 and 88. The buffer is
            // overwritten by each, so the sink must be done with the pixels when span returns.
            const int end = std::min(cut.right, x + kSpan);
            decodeSpan(info, palette, row, x, end, buffer);
            sink.span(x, y, end - x, buffer);
        }
    }
    return true;
}

// Decodes no pixels, but applies the same checks as readBmpPart, so data accepted here isn't
// refused there later.
std::optional<BmpSize> checkBmp(const unsigned char* data, size_t size) {
    auto bmp = locateBmp(data, size);
    if (!bmp) return std::nullopt;
    return BmpSize{bmp->info.width, bmp->info.height, bmp->info.bitsPerPixel};
}

} // namespace kavro::platform::res
