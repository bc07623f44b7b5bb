// The context calls: opening and closing contexts, selecting objects, the context's
// colours, modes and coordinate mapping.
#include "gdi/dc.h"
#include "gdi/gdi.h"
#include "gdi/objects.h"

namespace kavro::platform::gdi {

HDC openSurfaceDC(Surface& picture, Point origin, const Region& clip) {
    return addDC(std::make_unique<DeviceContext>(DeviceContext::Kind::Picture, &picture, origin, clip));
}

void closeSurfaceDC(HDC hdc) { removeDC(hdc); }

Surface* dcSurface(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    return dc ? dc->surface() : nullptr;
}

} // namespace kavro::platform::gdi

using namespace kavro::platform;
using namespace kavro::platform::gdi;

extern "C" {

HDC CreateCompatibleDC(HDC hdc) {
    if (hdc && !dcOf(hdc)) return nullptr;
    return addDC(std::make_unique<DeviceContext>(DeviceContext::Kind::Memory, nullptr, Point{}, Region()));
}

BOOL DeleteDC(HDC hdc) {
    // Window contexts belong to BeginPaint/GetDC and are given back through them.
    DeviceContext* dc = dcOf(hdc);
    if (!dc || dc->kind() != DeviceContext::Kind::Memory) return FALSE;
    return removeDC(hdc) ? TRUE : FALSE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return nullptr;
    return toHandle<HGDIOBJ>(dc->select(static_cast<uint32_t>(fromHandle(object))));
}

int GetMapMode(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    return dc ? dc->mapMode : 0;
}

int SetMapMode(HDC hdc, int mode) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
    int previous = dc->mapMode;
    dc->mapMode = mode;
    return previous;
}

// Logical and device units are the same in MM_TEXT, the only mode drawing supports; for
// the other modes the conversion is refused rather than answered wrongly.
BOOL DPtoLP(HDC hdc, LPPOINT points, int count) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || dc->mapMode != MM_TEXT || count < 0 || (count > 0 && !points)) return FALSE;
    return TRUE;
}

BOOL LPtoDP(HDC hdc, LPPOINT points, int count) { return DPtoLP(hdc, points, count); }

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return CLR_INVALID;
    COLORREF previous = dc->bkColor;
    dc->bkColor = color & 0xFFFFFF;
    return previous;
}

COLORREF GetBkColor(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    return dc ? dc->bkColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    int previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}

int GetBkMode(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    return dc ? dc->bkMode : 0;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc) return CLR_INVALID;
    COLORREF previous = dc->textColor;
    dc->textColor = color & 0xFFFFFF;
    return previous;
}

COLORREF GetTextColor(HDC hdc) {
    DeviceContext* dc = dcOf(hdc);
    return dc ? dc->textColor : CLR_INVALID;
}

} // extern "C"
