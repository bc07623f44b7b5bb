// Writes the two picture formats scripts name: uncompressed BMP (1, 4, 8 or 24 bits per
// pixel) and ICO with one image and its transparency mask. Used for the placeholder art
// the build falls back on, and by tests that need pictures of a known content.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kavro::rc {

using Bytes = std::vector<unsigned char>;

struct IndexedPicture {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 8;          // 1, 4, 8 (indices into palette) or 24 (0x00RRGGBB in pixels)
    std::vector<uint32_t> palette; // 0x00RRGGBB
    std::vector<uint32_t> pixels;  // rows top to bottom
};

// topDown writes a negative height with the rows in reading order.
Bytes encodeBmp(const IndexedPicture& picture, bool topDown = false);
// `transparent` (width * height, rows top to bottom) marks the pixels the desktop shows through.
Bytes encodeIco(const IndexedPicture& picture, const std::vector<bool>& transparent);

// The game's art in plain stand-in form, same names, sizes and depths as the real art:
// card_0..51.bmp and card_back.bmp (49 x 67, 16 colours), title.bmp (208 x 95) and
// banner.bmp (506 x 97) in 256 colours, kavro.ico (32 x 32, 16 colours).
bool writePlaceholderArt(const std::string& dir, std::string& error);

} // namespace kavro::rc
