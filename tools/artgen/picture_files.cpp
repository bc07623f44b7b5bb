/*
 * Builds BMP and ICO files as bytes in memory and writes such bytes to disk. Both encoders check
 * their input first, then append headers, palette and pixel rows through the same helpers, in the
 * order the formats require. The sizes and offsets in the headers are worked out separately from
 * the data, so a change to the length of a part must be made in those sums too.
 */
#include "picture_files.h"

#include <fstream>
#include <stdexcept>

namespace kavro::artgen {
namespace {

// Low byte first, as both formats store numbers, whatever the byte order of the machine; bits
// above the sixteenth are dropped.
void put16(Bytes& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(Bytes& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Rounds a row up to whole 32-bit words: 33 pixels at 4 bits are 132 bits, (132 + 31) / 32 = 5
// words, so 20 bytes.
uint32_t rowBytes(int width, int bitsPerPixel) { return uint32_t((width * bitsPerPixel + 31) / 32 * 4); }

void putInfoHeader(Bytes& out, int width, int height, int bitsPerPixel, uint32_t imageSize, uint32_t colours) {
    put32(out, 40);
    put32(out, uint32_t(width));
    // A positive height means bottom-up rows, which is the order putRows writes.
    put32(out, uint32_t(height));
    put16(out, 1);
    put16(out, uint32_t(bitsPerPixel));
    put32(out, 0); // BI_RGB: no compression
    put32(out, imageSize);
    put32(out, 0);
    put32(out, 0);
    put32(out, colours);
    put32(out, 0);
}

void putPalette(Bytes& out, const Palette& palette, size_t entries) {
    // The headers announce a fixed number of entries, so a shorter palette is filled up with
    // black. Each entry is stored blue first.
    for (size_t i = 0; i < entries; ++i) {
        Rgb c = i < palette.size() ? palette[i] : Rgb{};
        out.insert(out.end(), {c.b, c.g, c.r, 0});
    }
}

// Bottom-up rows of palette indices, each padded to a multiple of four bytes.
void putRows(Bytes& out, const IndexedImage& image, int bitsPerPixel) {
    const uint32_t stride = rowBytes(image.width(), bitsPerPixel);
    for (int y = image.height() - 1; y >= 0; --y) {
        Bytes row(stride, 0);
        for (int x = 0; x < image.width(); ++x) {
            uint8_t v = image.at(x, y);
            // At 4 bits the left pixel of a pair takes the high half of the byte: indices 1 and 10
            // give 0x1A.
            if (bitsPerPixel == 8) row[size_t(x)] = v;
            else row[size_t(x / 2)] |= uint8_t((v & 0x0F) << (x % 2 == 0 ? 4 : 0));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

} // namespace

Bytes encodeBmp(const IndexedImage& image, const Palette& palette, int bitsPerPixel) {
    if (bitsPerPixel != 4 && bitsPerPixel != 8) throw std::invalid_argument("only 4 and 8 bits per pixel are written");
    const uint32_t colours = 1u << bitsPerPixel;
    // An index must fit the bit depth and also name a given colour, or it would silently show as
    // the black filling.
    for (uint8_t v : image.pixels())
        if (v >= colours || v >= palette.size()) throw std::invalid_argument("pixel outside the palette");
    const uint32_t imageSize = rowBytes(image.width(), bitsPerPixel) * uint32_t(image.height());
    // File header, info header and palette come before the pixels: 118 bytes at 4 bits, 1078 at 8
    // bits.
    const uint32_t offset = 14 + 40 + 4 * colours;
    Bytes out;
    out.push_back('B');
    out.push_back('M');
    put32(out, offset + imageSize);
    put32(out, 0);
    put32(out, offset);
    putInfoHeader(out, image.width(), image.height(), bitsPerPixel, imageSize, colours);
    putPalette(out, palette, colours);
    putRows(out, image, bitsPerPixel);
    return out;
}

Bytes encodeIco(const IndexedImage& image, const std::vector<bool>& opaque) {
    const int w = image.width(), h = image.height();
    // The icon directory keeps width and height in one byte each.
    if (w > 255 || h > 255 || opaque.size() != size_t(w) * size_t(h))
        throw std::invalid_argument("icon size or mask does not fit");
    const uint32_t colourBytes = rowBytes(w, 4) * uint32_t(h);
    const uint32_t maskStride = rowBytes(w, 1);
    const uint32_t imageBytes = 40 + 16 * 4 + colourBytes + maskStride * uint32_t(h);
    Bytes out;
    put16(out, 0); // reserved
    put16(out, 1); // icon
    put16(out, 1); // one image
    out.insert(out.end(), {uint8_t(w), uint8_t(h), 16, 0});
    put16(out, 1); // planes
    put16(out, 4); // bits per pixel
    put32(out, imageBytes);
    // The image follows the 6-byte header and the single 16-byte directory entry.
    put32(out, 6 + 16);
    // The height counts the colour image and the mask together.
    putInfoHeader(out, w, 2 * h, 4, colourBytes + maskStride * uint32_t(h), 16);
    putPalette(out, standardPalette(), 16);
    // Transparent pixels are black in the colour image so the AND-then-XOR draw leaves the desktop.
    IndexedImage colour = image;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!opaque[size_t(y) * size_t(w) + size_t(x)]) colour.set(x, y, Black);
    putRows(out, colour, 4);
    // The mask is also bottom-up, one bit per pixel, set where the desktop shows through. The
    // leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
    for (int y = h - 1; y >= 0; --y) {
        Bytes row(maskStride, 0);
        for (int x = 0; x < w; ++x)
            if (!opaque[size_t(y) * size_t(w) + size_t(x)]) row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A file that could not be opened ends up here too, since writing to it fails.
    if (!file) throw std::runtime_error("cannot write " + path);
}

} // namespace kavro::artgen
