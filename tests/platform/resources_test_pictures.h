// Hand-built BMP and ICO bytes for the resource module's tests: every field written
// where the formats put it, so the decoders are checked against the formats, not themselves.
#pragma once

#include <cstdint>
#include <vector>

namespace kavro::platform::res::testing {

using Bytes = std::vector<unsigned char>;

inline void put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
inline void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// A BITMAPINFOHEADER, its palette (0x00RRGGBB, written as B G R 0) and rows exactly as given.
inline Bytes dib(int width, int height, int bits, const std::vector<uint32_t>& palette, const Bytes& rows,
                 uint32_t coloursUsed = 0, uint32_t compression = 0) {
    Bytes b;
    put32(b, 40);
    put32(b, uint32_t(width));
    put32(b, uint32_t(height));
    put16(b, 1);
    put16(b, uint32_t(bits));
    put32(b, compression);
    put32(b, uint32_t(rows.size()));
    put32(b, 0);
    put32(b, 0);
    put32(b, coloursUsed);
    put32(b, 0);
    for (uint32_t c : palette) {
        b.push_back(uint8_t(c));
        b.push_back(uint8_t(c >> 8));
        b.push_back(uint8_t(c >> 16));
        b.push_back(0);
    }
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

// Bottom-up rows of `bits` a pixel, each padded to four bytes: value(x, y) is a palette
// index at 1, 4 and 8 bits, else the pixel's bytes, lowest first.
template <typename Value>
Bytes packedRows(int width, int height, int bits, Value value) {
    const size_t stride = (size_t(width) * size_t(bits) + 31) / 32 * 4;
    Bytes rows(stride * size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        unsigned char* row = rows.data() + stride * size_t(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const uint32_t v = value(x, y);
            if (bits < 8) {
                const int at = x * bits, shift = 8 - bits - at % 8;
                row[at / 8] = uint8_t(row[at / 8] | (v << shift));
            } else {
                for (int b = 0; b < bits / 8; ++b)
                    row[size_t(x) * size_t(bits / 8) + size_t(b)] = uint8_t(v >> (8 * b));
            }
        }
    }
    return rows;
}

// The file header in front; `gap` bytes between palette and pixels, as some writers leave.
inline Bytes bmpFile(const Bytes& dibBytes, size_t paletteBytes, size_t gap = 0) {
    Bytes b{'B', 'M'};
    put32(b, uint32_t(14 + dibBytes.size() + gap));
    put32(b, 0);
    put32(b, uint32_t(14 + 40 + paletteBytes + gap));
    b.insert(b.end(), dibBytes.begin(), dibBytes.begin() + long(40 + paletteBytes));
    b.insert(b.end(), gap, 0xEE);
    b.insert(b.end(), dibBytes.begin() + long(40 + paletteBytes), dibBytes.end());
    return b;
}

inline std::vector<uint32_t> sixteen() {
    std::vector<uint32_t> p(16, 0);
    p[1] = 0xFF0000;
    p[2] = 0x00FF00;
    p[3] = 0x0000FF;
    p[15] = 0xFFFFFF;
    return p;
}

// An ICO file with one 4-bit image: colour rows then the AND mask (1 = see-through), both bottom-up.
inline Bytes icoFile(int size, const Bytes& colourRows, const Bytes& maskRows) {
    Bytes image = dib(size, size * 2, 4, sixteen(), colourRows);
    image.insert(image.end(), maskRows.begin(), maskRows.end());
    Bytes b;
    put16(b, 0);
    put16(b, 1);
    put16(b, 1);
    b.push_back(uint8_t(size));
    b.push_back(uint8_t(size));
    b.push_back(16);
    b.push_back(0);
    put16(b, 1);
    put16(b, 4);
    put32(b, uint32_t(image.size()));
    put32(b, 22);
    b.insert(b.end(), image.begin(), image.end());
    return b;
}

} // namespace kavro::platform::res::testing
