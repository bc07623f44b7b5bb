// What the rest of the layer asks of the drawing library beyond the Win32 calls: the header
// its other folders include (the rest of gdi/ is its own).
#pragma once

#include <string_view>

#include "api/windows_api.h"
#include "base/geometry.h"
#include "base/surface.h"
#include "gdi/raster.h"

namespace kavro::platform::gdi {

// A paint context over a window's picture. `origin` is where the window's (0, 0) lies in
// the picture; `clip` (picture coordinates) bounds every pixel drawn through it. The
// context starts with the defaults: black 1-pixel pen, white brush, system font, black
// opaque text on white, MM_TEXT. The picture must outlive the context.
HDC openSurfaceDC(Surface& picture, Point origin, const Region& clip);
void closeSurfaceDC(HDC hdc); // deletes the context; objects selected into it stay alive

// The picture a context draws into, its origin and clip (for the layer's own painters).
Surface* dcSurface(HDC hdc);

// Bitmaps: created from decoded pixels; `bitsPerPixel` is what GetObjectA reports.
HBITMAP createBitmap(Surface pixels, int bitsPerPixel);
// A bitmap of a program picture, checked already, that stays in its file's form while it is
// only copied from; drawing into it or reading its pixels decodes it.
HBITMAP createPictureBitmap(int bitsPerPixel, const EncodedPicture& picture);
const Surface* bitmapPixels(HBITMAP bitmap); // decodes it
bool bitmapDecoded(HBITMAP bitmap);

// Fonts of the layer. The system font is the paint default; the dialog font is the
// face a dialog template asks for, at its point size (8 points being the usual one).
HFONT systemFont();
HFONT dialogFont(std::string_view faceName, int pointSize, bool bold = false);
int fontHeight(HFONT font); // line height in pixels
int textWidth(HFONT font, const char* text, int length);

// System colours as pixels (COLOR_*), the classic light-grey desktop.
uint32_t sysColorPixel(int index);

} // namespace kavro::platform::gdi
