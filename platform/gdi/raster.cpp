/*
 * Fills, combines, copies and blends 32-bit pixels on a surface, limited to a clip list. Area
 * operations hand a small function to eachVisible, which calls it once for each clip rectangle
 * that meets the area, so the inner loops need no bounds checks of their own. Both blits first cut
 * the area down to what the source can supply, then pass rows to combineRow, which takes a fast
 * path for plain copy and AND and otherwise goes through applyRop pixel by pixel. Since the work
 * runs once per clip rectangle, overlapping clip rectangles would apply an operation such as XOR
 * twice to the shared pixels.
 */
#include "gdi/raster.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kavro::platform::gdi {

namespace {

// Rows narrower than this are filled pixel by pixel; a wider one is copied from the row
// above, which moves many pixels an instruction.
constexpr int kCopiedRowWidth = 16;

// dst &= src over a row, four pixels at a time where the machine has 16-byte registers.
void andRow(uint32_t* dst, const uint32_t* src, int count) {
    using Quad = uint32_t __attribute__((vector_size(16)));
    // The index carries over from the block loop to the tail: of 10 pixels, 8 go in two blocks and
    // the last 2 singly. memcpy is used for loads and stores because a row may start at an address
    // not aligned to 16 bytes.
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        Quad a, b;
        std::memcpy(&a, dst + i, sizeof a);
        std::memcpy(&b, src + i, sizeof b);
        a &= b;
        std::memcpy(dst + i, &a, sizeof a);
    }
    for (; i < count; ++i) dst[i] &= src[i];
}

// out = rop(pattern, src, out) over a row, the common operations without the general case.
void combineRow(uint8_t index, uint32_t pattern, const uint32_t* src, uint32_t* out, int n) {
    // The copy and AND paths need source and destination rows that do not overlap; blit ensures
    // this by taking a snapshot when both are the same surface.
    switch (index) {
    case 0xCC:
        std::copy_n(src, n, out);
        break;
    case 0x88:
        andRow(out, src, n);
        break;
    default:
        for (int i = 0; i < n; ++i) out[i] = applyRop(index, pattern, src[i], out[i]);
        break;
    }
}

} // namespace

uint32_t applyRop(uint8_t index, uint32_t p, uint32_t s, uint32_t d) {
    switch (index) {
    case 0x00:
        return 0;
    case 0xFF:
        return 0xFFFFFF;
    case 0xCC:
        return s;
    case 0x88:
        return s & d;
    case 0xEE:
        return s | d;
    case 0x66:
        return s ^ d;
    case 0x33:
        return ~s & 0xFFFFFF;
    case 0xF0:
        return p;
    case 0x55:
        return ~d & 0xFFFFFF;
    case 0xAA:
        return d;
    default:
        break;
    }
    // Bit i of the index is the result where pattern, source and destination bits spell i as 4, 2
    // and 1. For 0x5A, bits 1, 3, 4 and 6 are set: the terms where pattern and destination differ,
    // whatever the source, which makes pattern XOR destination.
    uint32_t result = 0;
    for (int i = 0; i < 8; ++i)
        if ((index >> i) & 1) result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    // The inverted operands set the top byte, so it is cleared to keep pixels in 0x00RRGGBB form.
    return result & 0xFFFFFF;
}

void Canvas::fill(const Rect& area, uint32_t pixel) {
    eachVisible(area, [&](const Rect& r) {
        // The top row is filled first and then serves as the source for the rows below it.
        const uint32_t* first = surface_.row(r.top) + r.left;
        std::fill_n(surface_.row(r.top) + r.left, r.width(), pixel);
        const bool copy = r.width() >= kCopiedRowWidth;
        for (int y = r.top + 1; y < r.bottom; ++y) {
            if (copy) std::memcpy(surface_.row(y) + r.left, first, size_t(r.width()) * sizeof(uint32_t));
            else std::fill_n(surface_.row(y) + r.left, r.width(), pixel);
        }
    });
}

void Canvas::rop(const Rect& area, uint8_t index, uint32_t pattern) {
    // 0xAA leaves the destination as it is, so there is nothing to do.
    if (index == 0xAA) return;
    eachVisible(area, [&](const Rect& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            uint32_t* row = surface_.row(y);
            for (int x = r.left; x < r.right; ++x) row[x] = applyRop(index, pattern, 0, row[x]);
        }
    });
}

void Canvas::blit(const Rect& area, const Surface& source, Point sourceAt, uint8_t index, uint32_t pattern) {
    // dx and dy lead from a destination pixel to its source pixel. With area.left 10 and
    // sourceAt.x 3, dx is -7, and destination column 12 reads source column 5.
    int dx = sourceAt.x - area.left;
    int dy = sourceAt.y - area.top;
    Rect target = area.intersected(source.bounds().translated(-dx, -dy));
    if (target.empty()) return;
    // A copy within one surface reads from a snapshot, so overlapping areas come out right.
    const Surface* from = &source;
    Surface snapshot;
    if (&source == &surface_) {
        Rect read = target.translated(dx, dy);
        snapshot = Surface(read.width(), read.height());
        for (int y = 0; y < read.height(); ++y)
            std::copy_n(source.row(read.top + y) + read.left, read.width(), snapshot.row(y));
        from = &snapshot;
        // The snapshot holds just the part being read, so its pixel (0, 0) belongs to the target's
        // top-left corner and the offsets are rebased to match.
        dx = -target.left;
        dy = -target.top;
    }
    eachVisible(target, [&](const Rect& r) {
        for (int y = r.top; y < r.bottom; ++y)
            combineRow(index, pattern, from->row(y + dy) + (r.left + dx), surface_.row(y) + r.left, r.width());
    });
}

void Canvas::blit(const Rect& area, const EncodedPicture& source, Point sourceAt, uint8_t index, uint32_t pattern) {
    if (!source.read) return;
    const int dx = sourceAt.x - area.left;
    const int dy = sourceAt.y - area.top;
    Rect target = area.intersected(Rect{0, 0, source.width, source.height}.translated(-dx, -dy));
    if (target.empty()) return;
    // The decoder's spans land where their pixels go: picture (x, y) at (x - dx, y - dy).
    class Into final : public SpanSink {
    public:
        Into(Surface& to, int dx, int dy, uint8_t index, uint32_t pattern)
            : to_(to), dx_(dx), dy_(dy), index_(index), pattern_(pattern) {}
        // Spans are written without clipping, so they must stay inside the part that was asked
        // for.
        void span(int x, int y, int count, const uint32_t* pixels) override {
            combineRow(index_, pattern_, pixels, to_.row(y - dy_) + (x - dx_), count);
        }

    private:
        Surface& to_;
        int dx_, dy_;
        uint8_t index_;
        uint32_t pattern_;
    } into(surface_, dx, dy, index, pattern);
    // The clip is applied in picture coordinates before decoding, with one read for each visible
    // rectangle.
    eachVisible(target, [&](const Rect& r) { source.read(source.data, source.size, r.translated(dx, dy), into); });
}

// A pixel must lie inside the limit and at least one clip rectangle; an empty clip hides
// everything.
bool Canvas::visible(int x, int y) const {
    if (!limit_.contains(Point{x, y})) return false;
    for (const Rect& c : clip_)
        if (c.contains(Point{x, y})) return true;
    return false;
}

bool Canvas::plot(int x, int y, uint32_t pixel) {
    if (!visible(x, y)) return false;
    surface_.set(x, y, pixel);
    return true;
}

void Canvas::blend(const Rect& area, const uint8_t* coverage, int coverageWidth, uint32_t pixel) {
    const uint32_t r0 = (pixel >> 16) & 0xFF, g0 = (pixel >> 8) & 0xFF, b0 = pixel & 0xFF;
    eachVisible(area, [&](const Rect& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            uint32_t* row = surface_.row(y);
            // Coverage is laid out from the corner of the whole area, not of the visible part. If
            // area.left is 10 and r.left is 12, each row skips its first 2 bytes.
            const uint8_t* cov = coverage + size_t(y - area.top) * coverageWidth + (r.left - area.left);
            for (int x = r.left; x < r.right; ++x) {
                uint32_t a = cov[x - r.left];
                if (a == 0) continue;
                if (a == 255) {
                    row[x] = pixel;
                    continue;
                }
                // Adding 127 rounds to the nearest value instead of down. For a channel of 200
                // over 50 at coverage 100, 20000 + 7750 + 127 = 27877, and dividing by 255 gives
                // 109, where plain truncation gives 108.
                uint32_t d = row[x], ia = 255 - a;
                uint32_t rr = (r0 * a + ((d >> 16) & 0xFF) * ia + 127) / 255;
                uint32_t gg = (g0 * a + ((d >> 8) & 0xFF) * ia + 127) / 255;
                uint32_t bb = (b0 * a + (d & 0xFF) * ia + 127) / 255;
                row[x] = (rr << 16) | (gg << 8) | bb;
            }
        }
    });
}

} // namespace kavro::platform::gdi
