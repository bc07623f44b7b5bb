// A picture in memory: 32-bit pixels 0x00RRGGBB, rows top to bottom. Window contents,
// bitmaps and screenshots are all surfaces.
#pragma once

#include <cstdint>
#include <vector>

#include "base/geometry.h"

namespace kavro::platform {

class Surface {
public:
    Surface() = default;
    Surface(int width, int height, uint32_t fill = 0)
        : width_(width), height_(height), pixels_(size_t(width) * height, fill) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Rect bounds() const { return {0, 0, width_, height_}; }
    uint32_t* row(int y) { return pixels_.data() + size_t(y) * width_; }
    const uint32_t* row(int y) const { return pixels_.data() + size_t(y) * width_; }
    uint32_t at(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
    void set(int x, int y, uint32_t p) { pixels_[size_t(y) * width_ + x] = p; }
    uint32_t* data() { return pixels_.data(); }
    const uint32_t* data() const { return pixels_.data(); }
    int pitchBytes() const { return width_ * 4; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
};

// COLORREF is 0x00BBGGRR; surfaces hold 0x00RRGGBB.
inline uint32_t pixelFromColorRef(uint32_t c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
inline uint32_t colorRefFromPixel(uint32_t p) { return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF); }

} // namespace kavro::platform
