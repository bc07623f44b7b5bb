// Pixel work on a surface through a clip: fills, raster operations, copies, single
// pixels. Every rectangle here is in surface coordinates and nothing outside the clip
// or the surface is ever touched.
#pragma once

#include <cstdint>
#include <span>

#include "base/geometry.h"
#include "base/pixel_spans.h"
#include "base/surface.h"

namespace kavro::platform::gdi {

// The ternary raster operation of a ROP code: its index byte (bits 16..23), which holds
// the result for each combination of pattern, source and destination bits.
inline uint8_t ropIndex(uint32_t rop) { return static_cast<uint8_t>(rop >> 16); }
inline bool ropUsesSource(uint8_t index) { return ((index >> 2) ^ index) & 0x33; }
inline bool ropUsesPattern(uint8_t index) { return ((index >> 4) ^ index) & 0x0F; }

uint32_t applyRop(uint8_t index, uint32_t pattern, uint32_t source, uint32_t dest);

// A picture kept in its file's form (the program's own bytes, alive for the whole run) and
// decoded only where it is drawn: `read` hands a sink the rows of a part of it.
struct EncodedPicture {
    const unsigned char* data = nullptr;
    size_t size = 0;
    int width = 0;
    int height = 0;
    bool (*read)(const unsigned char* data, size_t size, const Rect& part, SpanSink& sink) = nullptr;
};

class Canvas {
public:
    Canvas(Surface& surface, std::span<const Rect> clip) : surface_(surface), clip_(clip), limit_(surface.bounds()) {}

    Surface& surface() { return surface_; }
    const Rect& limit() const { return limit_; }
    // The same canvas, drawing only inside `area` as well.
    Canvas limitedTo(const Rect& area) const {
        Canvas c = *this;
        c.limit_ = limit_.intersected(area);
        return c;
    }

    void fill(const Rect& area, uint32_t pixel);
    // Pattern and destination only (PatBlt).
    void rop(const Rect& area, uint8_t index, uint32_t pattern);
    // Copies `source` with its pixel `sourceAt` landing on `area`'s top-left corner.
    // Pixels whose source lies outside `source` are left as they are.
    void blit(const Rect& area, const Surface& source, Point sourceAt, uint8_t index, uint32_t pattern);
    // The same from a picture not decoded: only the pixels drawn are decoded, on the way.
    void blit(const Rect& area, const EncodedPicture& source, Point sourceAt, uint8_t index, uint32_t pattern);
    bool visible(int x, int y) const;
    bool plot(int x, int y, uint32_t pixel); // false when clipped away
    // Blends `pixel` by 8-bit coverage: a glyph's bitmap, `coverageWidth` bytes a row.
    void blend(const Rect& area, const uint8_t* coverage, int coverageWidth, uint32_t pixel);

private:
    // Calls f(rect) for each visible part of `area`.
    template <class F>
    void eachVisible(const Rect& area, F&& f) const {
        Rect bounded = area.intersected(limit_);
        if (bounded.empty()) return;
        for (const Rect& c : clip_) {
            Rect r = bounded.intersected(c);
            if (!r.empty()) f(r);
        }
    }

    Surface& surface_;
    std::span<const Rect> clip_;
    Rect limit_;
};

} // namespace kavro::platform::gdi
