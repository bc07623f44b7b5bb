// Decodes BMP pictures as resource scripts embed them: uncompressed 1, 4, 8, 24 or 32 bits
// per pixel, rows bottom-up or top-down, with or without the 14-byte file header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/geometry.h"
#include "base/pixel_spans.h"
#include "base/surface.h"

namespace kavro::platform::res {

struct DecodedBitmap {
    Surface pixels; // 0x00RRGGBB, rows top to bottom
    int bitsPerPixel = 0;
};

// Null for anything malformed, compressed or larger than kMaxPictureSide on a side.
std::optional<DecodedBitmap> decodeBmp(const unsigned char* data, size_t size);

// Decodes only `part` of the picture (cut to it), handing `sink` each of its rows top to
// bottom in spans; nothing is held. False, with nothing handed over, exactly when
// decodeBmp would fail.
bool readBmpPart(const unsigned char* data, size_t size, const Rect& part, SpanSink& sink);

// What decodeBmp would make of the picture, without decoding it; null exactly when
// decodeBmp would fail.
struct BmpSize {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};
std::optional<BmpSize> checkBmp(const unsigned char* data, size_t size);

// A device-independent bitmap without file header, as an icon image holds one: the
// header, palette and rows at `data`. `heightFactor` 2 for icon images (colour and mask).
struct DibInfo {
    int width = 0;
    int height = 0; // rows of the picture itself (the header's / heightFactor)
    bool topDown = false;
    int bitsPerPixel = 0;
    size_t headerSize = 0;
    size_t paletteOffset = 0; // from the header's start
    int paletteEntries = 0;
    int paletteEntrySize = 4; // 3 in the old core header
};
std::optional<DibInfo> readDibHeader(const unsigned char* data, size_t size, int heightFactor);
// Decodes `info.height` rows from `pixels` (available bytes `size`); null when short.
std::optional<Surface> decodeDibRows(const DibInfo& info, const unsigned char* dib, size_t dibSize,
                                     const unsigned char* pixels, size_t size);
size_t dibRowBytes(int width, int bitsPerPixel);

inline constexpr int kMaxPictureSide = 16384;

// The depths a BMP file may have without compression or bit fields; a compact picture keeps
// its file's depth, so it takes the same.
inline constexpr bool isBmpDepth(int bitsPerPixel) {
    return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16 || bitsPerPixel == 24 ||
           bitsPerPixel == 32;
}

} // namespace kavro::platform::res
