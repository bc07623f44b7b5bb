/*
 * Turns pictures held in memory into BMP and ICO bytes, and draws a set of simple pictures to save
 * with them. Both encoders share one routine for header, palette and pixel rows; the BMP encoder
 * puts a file header in front, the ICO encoder a directory in front and a mask behind. Sizes and
 * offsets in those headers are computed from the parts, so a change to the layout must be carried
 * into them. The drawing code stores palette indices as pixels, builds each picture with a common
 * frame, and stops at the first file that cannot be written.
 */
#include "picture_writer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kavro::rc {

namespace {

// Low byte first, as both formats require; bits above 16 are dropped.
void put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// Rows are padded to a multiple of 4 bytes. At 49 pixels of 4 bits, (196 + 31) / 32 = 7 words, so
// 28 bytes, of which the pixels need 25.
size_t rowBytes(int width, int bits) { return ((size_t(width) * bits + 31) / 32) * 4; }

// BITMAPINFOHEADER, palette and pixel rows (bottom-up unless topDown); `heightFactor` 2 for icons.
void appendDib(Bytes& b, const IndexedPicture& p, bool topDown, int heightFactor) {
    int colours = p.bitsPerPixel <= 8 ? 1 << p.bitsPerPixel : 0;
    // Only the header carries the multiplied height: a 32-pixel icon states 64, since its mask
    // rows count too, while the loop below still writes 32 colour rows.
    int32_t height = p.height * heightFactor;
    put32(b, 40);
    put32(b, static_cast<uint32_t>(p.width));
    put32(b, static_cast<uint32_t>(topDown ? -height : height));
    put16(b, 1);
    put16(b, static_cast<uint32_t>(p.bitsPerPixel));
    put32(b, 0); // BI_RGB
    put32(b, static_cast<uint32_t>(rowBytes(p.width, p.bitsPerPixel) * p.height));
    put32(b, 2835);
    put32(b, 2835);
    put32(b, static_cast<uint32_t>(colours));
    put32(b, 0);
    for (int i = 0; i < colours; ++i) {
        // The table must have exactly `colours` entries, so a shorter palette is filled up with
        // black and a longer one is cut.
        uint32_t c = i < int(p.palette.size()) ? p.palette[i] : 0;
        b.push_back(static_cast<unsigned char>(c));       // blue
        b.push_back(static_cast<unsigned char>(c >> 8));  // green
        b.push_back(static_cast<unsigned char>(c >> 16)); // red
        b.push_back(0);
    }
    size_t stride = rowBytes(p.width, p.bitsPerPixel);
    for (int r = 0; r < p.height; ++r) {
        // Source rows run top to bottom, so bottom-up output starts with the last one: for height
        // 67, r = 0 reads y = 66.
        int y = topDown ? r : p.height - 1 - r;
        // Starting from zero clears the padding and lets the packed depths below OR their pixels
        // in.
        Bytes row(stride, 0);
        for (int x = 0; x < p.width; ++x) {
            uint32_t v = p.pixels[size_t(y) * p.width + x];
            switch (p.bitsPerPixel) {
            case 1:
                // The leftmost pixel sits in the highest bit: x = 9 goes to byte 1, bit 6.
                row[x / 8] |= static_cast<unsigned char>((v & 1) << (7 - x % 8));
                break;
            case 4:
                // Two pixels share a byte, the even x in the upper half.
                row[x / 2] |= static_cast<unsigned char>((v & 15) << (x % 2 ? 0 : 4));
                break;
            case 8:
                row[x] = static_cast<unsigned char>(v);
                break;
            default:
                row[size_t(x) * 3] = static_cast<unsigned char>(v);
                row[size_t(x) * 3 + 1] = static_cast<unsigned char>(v >> 8);
                row[size_t(x) * 3 + 2] = static_cast<unsigned char>(v >> 16);
            }
        }
        b.insert(b.end(), row.begin(), row.end());
    }
}

} // namespace

// The headerless image is built first because the file header states the total size. A 49 x 67
// picture at 4 bits gives 14 + 40 + 64 + 28 * 67 = 1994 bytes.
Bytes encodeBmp(const IndexedPicture& p, bool topDown) {
    Bytes dib;
    appendDib(dib, p, topDown, 1);
    int colours = p.bitsPerPixel <= 8 ? 1 << p.bitsPerPixel : 0;
    Bytes b{'B', 'M'};
    put32(b, static_cast<uint32_t>(14 + dib.size()));
    put32(b, 0);
    // Offset of the first pixel row, past both headers and the palette: 118 at 4 bits, 1078 at 8.
    // The colour count must agree with the one appendDib() uses.
    put32(b, static_cast<uint32_t>(14 + 40 + colours * 4));
    b.insert(b.end(), dib.begin(), dib.end());
    return b;
}

// `transparent` must have width * height entries.
Bytes encodeIco(const IndexedPicture& p, const std::vector<bool>& transparent) {
    Bytes image;
    appendDib(image, p, false, 2);
    // The mask follows the colour rows directly, one bit per pixel, also bottom-up and padded to 4
    // bytes. A set bit means see-through.
    size_t maskStride = rowBytes(p.width, 1);
    for (int r = 0; r < p.height; ++r) {
        int y = p.height - 1 - r;
        Bytes row(maskStride, 0);
        for (int x = 0; x < p.width; ++x)
            if (transparent[size_t(y) * p.width + x]) row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        image.insert(image.end(), row.begin(), row.end());
    }
    Bytes b;
    put16(b, 0);
    put16(b, 1);
    put16(b, 1);
    // One byte cannot hold 256, so the format writes that size as 0.
    b.push_back(static_cast<unsigned char>(p.width >= 256 ? 0 : p.width));
    b.push_back(static_cast<unsigned char>(p.height >= 256 ? 0 : p.height));
    b.push_back(static_cast<unsigned char>(p.bitsPerPixel == 4 ? 16 : 0));
    b.push_back(0);
    put16(b, 1);
    put16(b, static_cast<uint32_t>(p.bitsPerPixel));
    // Covers header, palette, colours and mask: 40 + 64 + 512 + 128 = 744 for 32 x 32 at 4 bits.
    put32(b, static_cast<uint32_t>(image.size()));
    // The image starts right behind the 6-byte header and its single 16-byte entry.
    put32(b, 6 + 16);
    b.insert(b.end(), image.begin(), image.end());
    return b;
}

namespace {

// The sixteen colours of a 16-colour picture, in their usual order.
const std::vector<uint32_t> kSixteen = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
// Indices into kSixteen, not colour values; reordering that table changes what they show.
enum : uint32_t { kBlack = 0, kSilver = 7, kRed = 9, kBlue = 12, kYellow = 11, kWhite = 15 };

// Needs a width and height of at least 1, as the first and last row and column are written
// unconditionally.
IndexedPicture framed(int w, int h, int bits, uint32_t fill, uint32_t frame) {
    IndexedPicture p;
    p.width = w;
    p.height = h;
    p.bitsPerPixel = bits;
    p.palette = kSixteen;
    // The sixteen colours keep their places at 256 colours, so the same indices work at both
    // depths.
    if (bits == 8) p.palette.resize(256, 0);
    p.pixels.assign(size_t(w) * h, fill);
    for (int x = 0; x < w; ++x) p.pixels[x] = p.pixels[size_t(h - 1) * w + x] = frame;
    for (int y = 0; y < h; ++y) p.pixels[size_t(y) * w] = p.pixels[size_t(y) * w + w - 1] = frame;
    return p;
}

bool save(const std::filesystem::path& path, const Bytes& bytes, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One check covers all stages: a failed open or write leaves the stream in a failed state,
    // which flush() then reports.
    if (!out.flush()) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace

bool writePlaceholderArt(const std::string& dir, std::string& error) {
    std::error_code ec;
    // The result is not examined; if the directory cannot be made, the first save reports the
    // failure.
    std::filesystem::create_directories(dir, ec);
    std::filesystem::path d(dir);
    for (int id = 0; id < 52; ++id) {
        // A white card with a frame and a mark per suit colour, so faces can be told apart from the back.
        IndexedPicture card = framed(49, 67, 4, kWhite, kBlack);
        // Groups of thirteen: 0 and 3 get a black mark, 1 and 2 a red one.
        uint32_t mark = (id / 13) % 3 == 0 ? kBlack : kRed;
        // The mark grows by one row per card in its group: id 0 fills row 4 only, id 12 rows 4 to
        // 16.
        for (int y = 4; y < 4 + 1 + id % 13; ++y)
            for (int x = 4; x < 8; ++x) card.pixels[size_t(y) * 49 + x] = mark;
        if (!save(d / ("card_" + std::to_string(id) + ".bmp"), encodeBmp(card), error)) return false;
    }
    if (!save(d / "card_back.bmp", encodeBmp(framed(49, 67, 4, kBlue, kBlack)), error)) return false;
    if (!save(d / "title.bmp", encodeBmp(framed(208, 95, 8, kSilver, kBlack)), error)) return false;
    if (!save(d / "banner.bmp", encodeBmp(framed(506, 97, 8, kSilver, kBlack)), error)) return false;
    IndexedPicture icon = framed(32, 32, 4, kYellow, kBlack);
    std::vector<bool> transparent(32 * 32, false);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (std::abs(x - 16) > y / 2 + 1) { // a pyramid on a see-through ground
                // Row 0 keeps columns 15 to 17 and row 31 keeps all 32, as the half-width is y / 2
                // + 1.
                transparent[size_t(y) * 32 + x] = true;
                // See-through pixels must be black, because Windows XORs the colour onto the
                // masked screen and another colour would tint it.
                icon.pixels[size_t(y) * 32 + x] = kBlack;
            }
    return save(d / "kavro.ico", encodeIco(icon, transparent), error);
}

} // namespace kavro::rc
