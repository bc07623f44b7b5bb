#include "resources/compact_picture.h"

#include <algorithm>
#include <cstring>

#include "resources/bmp_decoder.h"

namespace kavro::platform::res {

namespace {

uint32_t le16(const unsigned char* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
uint32_t le32(const unsigned char* p) { return le16(p) | (le16(p + 2) << 16); }

// Where the parts of a compact picture lie, every bound checked but the codes' own.
struct Layout {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int paletteEntries = 0;
    bool wideEntries = false;
    const unsigned char* palette = nullptr;
    const unsigned char* rows = nullptr;
    const unsigned char* codes = nullptr;
    size_t codesSize = 0;
};

std::optional<Layout> locate(const unsigned char* data, size_t size) {
    if (!data || size < sizeof(CompactHeader)) return std::nullopt;
    CompactHeader h;
    std::memcpy(&h, data, sizeof h);
    if (std::memcmp(h.magic, kCompactMagic, sizeof h.magic) != 0) return std::nullopt;
    Layout l;
    l.width = int(le16(h.width));
    l.height = int(le16(h.height));
    l.bitsPerPixel = h.bitsPerPixel;
    l.paletteEntries = int(le16(h.paletteEntries));
    l.wideEntries = h.flags == kWideRowEntries;
    if (l.width < 1 || l.height < 1 || l.width > kMaxPictureSide || l.height > kMaxPictureSide) return std::nullopt;
    if (l.paletteEntries < 1 || l.paletteEntries > 256 || (h.flags & ~kWideRowEntries) != 0) return std::nullopt;
    if (!isBmpDepth(l.bitsPerPixel)) return std::nullopt;
    const size_t paletteAt = sizeof(CompactHeader);
    const size_t rowsAt = paletteAt + 3 * size_t(l.paletteEntries);
    const size_t codesAt = rowsAt + size_t(l.height) * (l.wideEntries ? 4 : 2);
    if (codesAt > size) return std::nullopt;
    l.palette = data + paletteAt;
    l.rows = data + rowsAt;
    l.codes = data + codesAt;
    l.codesSize = size - codesAt;
    return l;
}

// The palette's colours at every index a code can name: black past the palette's end.
void readColours(const Layout& l, uint32_t (&colours)[256]) {
    const int named = l.paletteEntries <= kNibbleCodeMostEntries ? kNibbleCodeMostEntries : 256;
    for (int i = 0; i < named; ++i) {
        if (i >= l.paletteEntries) {
            colours[i] = 0;
            continue;
        }
        const unsigned char* e = l.palette + 3 * size_t(i);
        colours[i] = (uint32_t(e[2]) << 16) | (uint32_t(e[1]) << 8) | e[0];
    }
}

// A run's pixels, four at a time in two stores however short the run (most are): a fill
// forwards may write up to three pixels past the run's end, one backwards as many before
// its start, where the row's next pixels, or the buffer's margins, come.
constexpr int kFillMargin = 3;
template <bool kBackwards>
inline void fillPixels(uint32_t* dst, int n, uint32_t colour) {
    const uint64_t two = colour | (uint64_t(colour) << 32);
    if constexpr (kBackwards) {
        uint32_t* p = dst + n;
        do {
            p -= 4;
            std::memcpy(p, &two, sizeof two);
            std::memcpy(p + 2, &two, sizeof two);
        } while (p > dst);
    } else {
        uint32_t* const end = dst + n;
        do {
            std::memcpy(dst, &two, sizeof two);
            std::memcpy(dst + 2, &two, sizeof two);
            dst += 4;
        } while (dst < end);
    }
}

// One code: a run of `n` pixels of one colour, or `n` literal pixels.
struct Code {
    int n = 0;
    uint32_t colour = 0;
    const unsigned char* literal = nullptr;
};

// Reads the code at `at`; false when the codes end before it does.
template <bool kNibbles>
inline bool readCode(const uint32_t (&colours)[256], const unsigned char*& at, const unsigned char* end, Code& code) {
    if (at == end) return false;
    const unsigned c = *at++;
    if constexpr (kNibbles) {
        code.n = int(c >> 4) + 1;
        if (int(c >> 4) == kNibbleLongRun) {
            if (at == end) return false;
            code.n = 16 + *at++;
        }
        code.colour = colours[c & 15];
    } else if (c >= unsigned(kByteCodeFirstRun)) {
        if (at == end) return false;
        code.n = int(c) - kByteCodeFirstRun + kByteCodeShortestRun;
        code.colour = colours[*at++];
        code.literal = nullptr;
    } else {
        code.n = int(std::min(size_t(c) + 1, size_t(end - at)));
        code.literal = at;
        at += code.n;
    }
    return code.n > 0;
}

// The pixels of stored columns `from` to `to` of the row whose codes start at `at`, into
// dst[0...]: left to right, or for a row stored mirrored right to left (stored column
// `to` - 1 lands in dst[0]). The codes are read from the row's start as far as `to`. dst
// has kFillMargin pixels to spare on either side.
template <bool kNibbles, bool kMirrored>
void decodeRow(const uint32_t (&colours)[256], const unsigned char* at, const unsigned char* end, int from, int to,
               uint32_t* dst) {
    // k pixels of `code`, from its pixel `first` on, at the write position.
    uint32_t* d = kMirrored ? dst + (to - from) : dst;
    auto put = [&](const Code& code, int first, int k) {
        if constexpr (kMirrored) d -= k;
        if (!code.literal) {
            fillPixels<kMirrored>(d, k, code.colour);
        } else if constexpr (kMirrored) {
            for (int i = 0; i < k; ++i) d[k - 1 - i] = colours[code.literal[first + i]];
        } else {
            for (int i = 0; i < k; ++i) d[i] = colours[code.literal[first + i]];
        }
        if constexpr (!kMirrored) d += k;
    };
    Code code;
    int x = 0; // the stored column the code read last starts at
    // The codes wholly before `from`, then the one that reaches into it.
    for (;;) {
        if (!readCode<kNibbles>(colours, at, end, code)) {
            std::fill_n(dst, to - from, 0u);
            return;
        }
        if (x + code.n > from) break;
        x += code.n;
    }
    put(code, from - x, std::min(x + code.n, to) - from);
    x += code.n;
    while (x < to) {
        if (!readCode<kNibbles>(colours, at, end, code)) { // the codes end early: the rest is black
            const int k = to - x;
            if constexpr (kMirrored) d -= k;
            std::fill_n(d, k, 0u);
            return;
        }
        put(code, 0, std::min(code.n, to - x));
        x += code.n;
    }
}

using RowDecoder = void (*)(const uint32_t (&)[256], const unsigned char*, const unsigned char*, int, int, uint32_t*);

} // namespace

std::optional<CompactSize> checkCompactPicture(const unsigned char* data, size_t size) {
    auto l = locate(data, size);
    if (!l) return std::nullopt;
    return CompactSize{l->width, l->height, l->bitsPerPixel};
}

bool readCompactPart(const unsigned char* data, size_t size, const Rect& part, SpanSink& sink) {
    auto found = locate(data, size);
    if (!found) return false;
    const Layout& l = *found;
    const Rect cut = part.intersected(Rect{0, 0, l.width, l.height});
    if (cut.empty()) return true;
    uint32_t colours[256];
    readColours(l, colours);
    const bool nibbles = l.paletteEntries <= kNibbleCodeMostEntries;
    const RowDecoder forwards = nibbles ? decodeRow<true, false> : decodeRow<false, false>;
    const RowDecoder backwards = nibbles ? decodeRow<true, true> : decodeRow<false, true>;
    const unsigned char* end = l.codes + l.codesSize;
    // A span at a time through a small buffer, however wide the picture.
    constexpr int kSpan = 256;
    uint32_t margins[kFillMargin + kSpan + kFillMargin];
    uint32_t* const buffer = margins + kFillMargin;
    for (int y = cut.top; y < cut.bottom; ++y) {
        const unsigned char* entry = l.rows + size_t(y) * (l.wideEntries ? 4 : 2);
        const uint32_t value = l.wideEntries ? le32(entry) : le16(entry);
        const uint32_t mirroredBit = l.wideEntries ? kMirroredRow32 : kMirroredRow16;
        const bool mirrored = value & mirroredBit;
        const unsigned char* at = l.codes + std::min(size_t(value & ~mirroredBit), l.codesSize);
        for (int x = cut.left; x < cut.right; x += kSpan) {
            const int to = std::min(cut.right, x + kSpan);
            // Columns x to `to` of a mirrored row are its stored columns width - `to` to width - x.
            if (mirrored) backwards(colours, at, end, l.width - to, l.width - x, buffer);
            else forwards(colours, at, end, x, to, buffer);
            sink.span(x, y, to - x, buffer);
        }
    }
    return true;
}

} // namespace kavro::platform::res
