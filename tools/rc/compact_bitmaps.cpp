#include "compact_bitmaps.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>

#include "resources/bmp_decoder.h"
#include "resources/compact_picture.h"

namespace kavro::rc {

namespace res = kavro::platform::res;

namespace {

using Bytes = std::vector<unsigned char>;
using Row = std::vector<uint8_t>; // colour indices

void put16(uint8_t* to, uint32_t v) {
    to[0] = uint8_t(v);
    to[1] = uint8_t(v >> 8);
}
void append16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void append32(Bytes& b, uint32_t v) {
    append16(b, v & 0xFFFF);
    append16(b, v >> 16);
}

std::vector<std::pair<uint8_t, int>> runsOf(const Row& row) {
    std::vector<std::pair<uint8_t, int>> runs;
    for (uint8_t index : row) {
        if (!runs.empty() && runs.back().first == index) ++runs.back().second;
        else runs.emplace_back(index, 1);
    }
    return runs;
}

void nibbleCodes(const Row& row, Bytes& out) {
    for (auto [index, length] : runsOf(row)) {
        while (length > 0) {
            if (length <= res::kNibbleLongRun) {
                out.push_back(uint8_t(((length - 1) << 4) | index));
                break;
            }
            const int k = std::min(length, 16 + 255);
            out.push_back(uint8_t((res::kNibbleLongRun << 4) | index));
            out.push_back(uint8_t(k - 16));
            length -= k;
        }
    }
}

// Runs of three or more as runs; shorter ones as literal pixels, but for a pair that no
// literal pixels lie beside, which costs as much either way and breaks no literal.
void byteCodes(const Row& row, Bytes& out) {
    const auto runs = runsOf(row);
    Row literal;
    auto flush = [&] {
        for (size_t at = 0; at < literal.size(); at += res::kByteCodeLongestLiteral) {
            const size_t k = std::min(literal.size() - at, size_t(res::kByteCodeLongestLiteral));
            out.push_back(uint8_t(k - 1));
            out.insert(out.end(), literal.begin() + long(at), literal.begin() + long(at + k));
        }
        literal.clear();
    };
    for (size_t i = 0; i < runs.size(); ++i) {
        auto [index, length] = runs[i];
        const bool nextIsRun = i + 1 == runs.size() || runs[i + 1].second >= 2;
        if (length >= 3 || (length == 2 && literal.empty() && nextIsRun)) {
            flush();
            for (; length > 0; length -= res::kByteCodeLongestRun) {
                const int k = std::min(length, res::kByteCodeLongestRun);
                if (k == 1) { // what a split leaves over
                    out.push_back(0);
                    out.push_back(index);
                    break;
                }
                out.push_back(uint8_t(res::kByteCodeFirstRun + k - res::kByteCodeShortestRun));
                out.push_back(index);
            }
        } else {
            literal.insert(literal.end(), size_t(length), index);
        }
    }
    flush();
}

// Every pixel of every part, as the BMP file decodes: a check of the encoder by the decoder.
bool decodesAs(const Bytes& compact, const platform::Surface& pixels) {
    class Compare final : public platform::SpanSink {
    public:
        explicit Compare(const platform::Surface& p) : p_(p) {}
        void span(int x, int y, int count, const uint32_t* from) override {
            same = same && std::equal(from, from + count, p_.row(y) + x);
        }
        bool same = true;

    private:
        const platform::Surface& p_;
    } compare(pixels);
    return res::readCompactPart(compact.data(), compact.size(), pixels.bounds(), compare) && compare.same;
}

// The compact form of a decoded BMP file of `fileSize` bytes, or null when it would not be
// smaller or has more than 256 colours.
std::optional<Bytes> pack(const res::DecodedBitmap& decoded, size_t fileSize) {
    const platform::Surface& pixels = decoded.pixels;
    const int width = pixels.width(), height = pixels.height();

    // The palette: the colours in the order they first appear.
    std::unordered_map<uint32_t, uint8_t> indexOf;
    std::vector<uint32_t> palette;
    std::vector<Row> rows(static_cast<size_t>(height), Row(static_cast<size_t>(width)));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t c = pixels.at(x, y);
            auto found = indexOf.find(c);
            if (found == indexOf.end()) {
                if (palette.size() == 256) return std::nullopt;
                found = indexOf.emplace(c, uint8_t(palette.size())).first;
                palette.push_back(c);
            }
            rows[size_t(y)][size_t(x)] = found->second;
        }
    const bool nibbles = palette.size() <= size_t(res::kNibbleCodeMostEntries);

    // Each row's codes once; a row seen before, either way round, points at them.
    Bytes codes;
    std::vector<uint32_t> offsets(static_cast<size_t>(height));
    std::vector<bool> mirrored(static_cast<size_t>(height));
    std::unordered_map<std::string, uint32_t> stored; // a row's indices as bytes
    for (size_t y = 0; y < rows.size(); ++y) {
        const Row& row = rows[y];
        std::string key(row.begin(), row.end());
        if (auto same = stored.find(key); same != stored.end()) {
            offsets[y] = same->second;
            continue;
        }
        if (auto reversed = stored.find(std::string(row.rbegin(), row.rend())); reversed != stored.end()) {
            offsets[y] = reversed->second;
            mirrored[y] = true;
            continue;
        }
        offsets[y] = uint32_t(codes.size());
        stored.emplace(std::move(key), offsets[y]);
        if (nibbles) nibbleCodes(row, codes);
        else byteCodes(row, codes);
        if (codes.size() >= fileSize) return std::nullopt; // nothing to gain
    }
    const bool wide = codes.size() > (res::kMirroredRow16 - 1);

    Bytes out(sizeof(res::CompactHeader));
    res::CompactHeader h{};
    std::memcpy(h.magic, res::kCompactMagic, sizeof h.magic);
    put16(h.width, uint32_t(width));
    put16(h.height, uint32_t(height));
    h.bitsPerPixel = uint8_t(decoded.bitsPerPixel);
    h.flags = wide ? res::kWideRowEntries : 0;
    put16(h.paletteEntries, uint32_t(palette.size()));
    std::memcpy(out.data(), &h, sizeof h);
    for (uint32_t c : palette) {
        out.push_back(uint8_t(c));
        out.push_back(uint8_t(c >> 8));
        out.push_back(uint8_t(c >> 16));
    }
    for (size_t y = 0; y < offsets.size(); ++y) {
        if (wide) append32(out, offsets[y] | (mirrored[y] ? res::kMirroredRow32 : 0));
        else append16(out, offsets[y] | (mirrored[y] ? res::kMirroredRow16 : 0));
    }
    out.insert(out.end(), codes.begin(), codes.end());
    if (out.size() >= fileSize) return std::nullopt;
    return out;
}

} // namespace

std::optional<std::vector<unsigned char>> packBitmap(const std::vector<unsigned char>& bmp) {
    auto decoded = res::decodeBmp(bmp.data(), bmp.size());
    if (!decoded) return std::nullopt;
    return pack(*decoded, bmp.size());
}

std::vector<unsigned char> compactBitmap(const std::vector<unsigned char>& bmp) {
    auto decoded = res::decodeBmp(bmp.data(), bmp.size());
    if (!decoded) return bmp;
    auto packed = pack(*decoded, bmp.size());
    // Read back whole before it goes in: what the program draws is the file's pixels or
    // the file itself, whatever the packer did.
    return packed && decodesAs(*packed, decoded->pixels) ? *packed : bmp;
}

} // namespace kavro::rc
