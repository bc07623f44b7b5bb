// Device contexts: where a drawing call draws (a window's picture or a bitmap), through
// which clip, with which selected objects and colours.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "api/windows_api.h"
#include "base/geometry.h"
#include "gdi/raster.h"
#include "base/surface.h"

namespace kavro::platform::gdi {

class FontFace;
struct Brush;
struct Pen;

class DeviceContext {
public:
    enum class Kind { Picture, Memory };

    DeviceContext(Kind kind, Surface* surface, Point origin, const Region& clip);
    ~DeviceContext(); // lets go of the selected objects
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    Kind kind() const { return kind_; }
    // What it draws into: a memory context's bitmap is decoded first if it is not yet.
    Surface* surface();
    // A memory context's bitmap still in its file's form, for its first copy to decode on the
    // way; null otherwise, and from its second copy on, which decodes it for good.
    const EncodedPicture* copyEncoded();
    Point origin() const { return origin_; }
    Canvas canvas() { return Canvas(*surface(), clip_); }
    // Logical to device coordinates; wild values are first brought into a range where no
    // sum can overflow, far outside any picture.
    static int bounded(long v) { return static_cast<int>(std::clamp(v, -kCoordLimit, kCoordLimit)); }
    Point toDevice(long x, long y) const { return {bounded(x) + origin_.x, bounded(y) + origin_.y}; }
    Rect toDevice(long left, long top, long right, long bottom) const {
        Point a = toDevice(left, top), b = toDevice(right, bottom);
        return {a.x, a.y, b.x, b.y};
    }
    static constexpr long kCoordLimit = 1L << 28;

    // Replaces the object of its kind and returns the previous one; 0 when refused.
    uint32_t select(uint32_t handle);
    const Pen& pen() const;
    const Brush& brush() const;
    FontFace& font() const;
    uint32_t bitmap() const { return bitmap_; }

    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int mapMode = MM_TEXT;
    Point position; // MoveToEx / LineTo, logical coordinates

private:
    void retarget(Surface* surface, const Region& clip);
    static void hold(uint32_t handle, int delta);

    Kind kind_;
    Surface* surface_; // null while a memory context's bitmap is still encoded
    Point origin_;
    std::vector<Rect> clip_; // surface coordinates, inside the surface
    uint32_t pen_ = 0;
    uint32_t brush_ = 0;
    uint32_t font_ = 0;
    uint32_t bitmap_ = 0; // memory contexts only
};

DeviceContext* dcOf(HDC hdc);
HDC addDC(std::unique_ptr<DeviceContext> dc);
bool removeDC(HDC hdc);

} // namespace kavro::platform::gdi
