// Encoders for the two Windows picture formats the resource compilers read: uncompressed
// BMP files and ICO files. Both are built in memory so they can be compared and written whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image.h"

namespace kavro::artgen {

using Bytes = std::vector<uint8_t>;

// A BMP file with a BITMAPINFOHEADER, the full palette and bottom-up rows padded to four bytes.
// bitsPerPixel is 4 (16-entry palette) or 8 (256-entry palette).
Bytes encodeBmp(const IndexedImage& image, const Palette& palette, int bitsPerPixel);

// An ICO file with one 16-colour image; opaque[y * width + x] is false where the desktop shows through.
Bytes encodeIco(const IndexedImage& image, const std::vector<bool>& opaque);

void writeFile(const std::string& path, const Bytes& bytes);

} // namespace kavro::artgen
