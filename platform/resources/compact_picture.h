// The program's bitmaps in a compact form of our own, the one kavro-rc embeds (the
// Windows build keeps the BMP files): the picture's colours in a palette, each row's
// colour indices run-length coded, and a table of where each row's codes start, so that a
// part of the picture is decoded without the rows above it. A row the same as an earlier
// one, or as an earlier one read right to left, is not stored again: its entry points at
// that row's codes.
//
// Layout, little-endian:
//   header   12 bytes, CompactHeader below
//   palette  paletteEntries x 3 bytes: blue, green, red
//   rows     height x 2 bytes, or x 4 with kWideRowEntries: where the row's codes start,
//            counted from the codes' first byte; the entry's top bit set: the codes give
//            the row from right to left
//   codes    the rows' codes, each row's covering its width exactly
//
// With at most 16 palette entries a code is one byte: its high nibble h and its low nibble
// a colour index; h < 15 is a run of h + 1 pixels of that colour, h = 15 a run of 16 plus
// the next byte's value (16 to 271). With more entries a code is a byte c and what follows
// it: c < 0x80 is c + 1 pixels whose indices are the next c + 1 bytes, c >= 0x80 a run of
// c - 0x80 + 2 pixels (2 to 129) of the next byte's index.
//
// Reading never leaves the given bytes: an index outside the palette is black, as in a
// BMP file, and so are the pixels of a row whose codes end early; codes beyond a row's
// width are not read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/geometry.h"
#include "base/pixel_spans.h"

namespace kavro::platform::res {

struct CompactHeader {
    uint8_t magic[4];          // kCompactMagic
    uint8_t width[2];          // 1 to kMaxPictureSide
    uint8_t height[2];         // 1 to kMaxPictureSide
    uint8_t bitsPerPixel;      // the depth of the file it was made from, as the bitmap reports it
    uint8_t flags;             // kWideRowEntries or 0
    uint8_t paletteEntries[2]; // 1 to 256
};
static_assert(sizeof(CompactHeader) == 12, "the compact header is 12 bytes");
static_assert(offsetof(CompactHeader, width) == 4 && offsetof(CompactHeader, height) == 6 &&
                  offsetof(CompactHeader, bitsPerPixel) == 8 && offsetof(CompactHeader, flags) == 9 &&
                  offsetof(CompactHeader, paletteEntries) == 10,
              "the compact header's fields lie where the layout puts them");

// Not a BMP file's "BM", nor a header size a DIB without file header could start with.
inline constexpr uint8_t kCompactMagic[4] = {'K', 'C', 'P', '1'};
inline constexpr uint8_t kWideRowEntries = 1;
inline constexpr uint32_t kMirroredRow16 = 0x8000;      // the top bit of a 2-byte entry
inline constexpr uint32_t kMirroredRow32 = 0x80000000u; // of a 4-byte one
inline constexpr int kNibbleCodeMostEntries = 16;
inline constexpr int kNibbleLongRun = 15; // the high nibble whose run's length has a byte of its own
inline constexpr int kByteCodeFirstRun = 0x80;
inline constexpr int kByteCodeShortestRun = 2;
inline constexpr int kByteCodeLongestRun = 0xFF - kByteCodeFirstRun + kByteCodeShortestRun;
inline constexpr int kByteCodeLongestLiteral = kByteCodeFirstRun;
static_assert(kByteCodeLongestRun == 129, "byte-code runs are 2 to 129 pixels");

struct CompactSize {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};
// The picture's size and depth when `data` is a compact picture whose header, palette and
// row table lie within `size` bytes; null otherwise.
std::optional<CompactSize> checkCompactPicture(const unsigned char* data, size_t size);

// Decodes only `part` of the picture (cut to it), handing `sink` each of its rows top to
// bottom in spans, nothing allocated; false, with nothing handed over, exactly when
// checkCompactPicture fails.
bool readCompactPart(const unsigned char* data, size_t size, const Rect& part, SpanSink& sink);

} // namespace kavro::platform::res
