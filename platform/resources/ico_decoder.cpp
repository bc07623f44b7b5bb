/*
 * Picks one image from an ICO file and makes a colour picture and a mask of it. decodeIco walks
 * the directory, checks each entry's byte range and keeps the best match. decodeImage then has the
 * DIB code decode the colour rows and takes transparency from the alpha bytes or the 1-bit mask
 * behind them. Transparent pixels become white in the mask and black in the picture, so that
 * ANDing the mask and XORing the picture leaves the target as it was there.
 */
#include "resources/ico_decoder.h"

#include <cstdlib>

#include "resources/bmp_decoder.h"

namespace kavro::platform::res {

namespace {

uint32_t le16(const unsigned char* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
uint32_t le32(const unsigned char* p) { return le16(p) | (le16(p + 2) << 16); }

constexpr uint32_t kTransparent = 0xFFFFFF;

struct Entry {
    int size;
    int bits;
    const unsigned char* data;
    size_t bytes;
};

std::optional<DecodedIcon> decodeImage(const Entry& e) {
    auto info = readDibHeader(e.data, e.bytes, 2);
    if (!info) return std::nullopt; // PNG images land here too: they have no DIB header
    size_t colourAt = info->paletteOffset + size_t(info->paletteEntries) * info->paletteEntrySize;
    if (colourAt > e.bytes) return std::nullopt;
    auto picture = decodeDibRows(*info, e.data, e.bytes, e.data + colourAt, e.bytes - colourAt);
    if (!picture) return std::nullopt;

    DecodedIcon icon{std::move(*picture), Surface(info->width, info->height, 0), info->bitsPerPixel};
    size_t colourBytes = dibRowBytes(info->width, info->bitsPerPixel) * size_t(info->height);
    size_t maskAt = colourAt + colourBytes;
    // Mask rows are padded to four bytes too: 32 pixels take 4 bytes, 48 take 8.
    size_t maskStride = dibRowBytes(info->width, 1);
    bool hasMask = maskAt + maskStride * size_t(info->height) <= e.bytes;
    // A 32-bit image may carry its transparency in the alpha byte alone.
    bool useAlpha = false;
    if (info->bitsPerPixel == 32) {
        const unsigned char* px = e.data + colourAt;
        // Every fourth byte is an alpha. If all are zero, alpha is taken as unused, since going by
        // it would make the whole icon transparent.
        for (size_t i = 3; i < colourBytes; i += 4) useAlpha = useAlpha || px[i] != 0;
    }
    // A 32-bit image with neither alpha nor mask goes on and comes out fully opaque; other depths
    // need their mask.
    if (!hasMask && !useAlpha && info->bitsPerPixel != 32) return std::nullopt;
    for (int r = 0; r < info->height; ++r) {
        // The stored rows run bottom-up, while the surfaces run top to bottom.
        int y = info->height - 1 - r;
        for (int x = 0; x < info->width; ++x) {
            bool transparent = false;
            if (useAlpha) {
                // Transparency is all or nothing here: alpha 127 is transparent, 128 opaque.
                transparent = e.data[colourAt + dibRowBytes(info->width, 32) * size_t(r) + size_t(x) * 4 + 3] < 128;
            } else if (hasMask) {
                const unsigned char* row = e.data + maskAt + maskStride * size_t(r);
                transparent = (row[x / 8] >> (7 - x % 8)) & 1;
            }
            if (transparent) {
                icon.mask.set(x, y, kTransparent);
                icon.picture.set(x, y, 0);
            }
        }
    }
    return icon;
}

} // namespace

std::optional<DecodedIcon> decodeIco(const unsigned char* data, size_t size, int wantedSize) {
    if (!data || size < 6 || le16(data) != 0 || le16(data + 2) != 1) return std::nullopt;
    size_t count = le16(data + 4);
    if (count == 0 || size < 6 + 16 * count) return std::nullopt;
    const Entry* best = nullptr;
    Entry chosen{};
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* d = data + 6 + 16 * i;
        uint64_t bytes = le32(d + 8), offset = le32(d + 12);
        // The sum is made in 64 bits so it cannot wrap. One bad entry refuses the whole file, even
        // if another image would have been chosen.
        if (offset + bytes > size || bytes == 0) return std::nullopt;
        // The width is a single byte, in which 0 stands for 256.
        Entry e{d[0] ? d[0] : 256, int(le16(d + 6)), data + offset, size_t(bytes)};
        auto better = [&](const Entry& a, const Entry& b) {
            int da = std::abs(a.size - wantedSize), db = std::abs(b.size - wantedSize);
            return da != db ? da < db : a.bits > b.bits;
        };
        // For a wanted size of 32, images of 16 and 48 are equally near, so the deeper one wins;
        // at equal depth the earlier stays.
        if (!best || better(e, chosen)) {
            chosen = e;
            best = &chosen;
        }
    }
    // If the chosen image cannot be decoded, no other is tried.
    return decodeImage(chosen);
}

} // namespace kavro::platform::res
