/*
 * Keeps brushes, pens, fonts and bitmaps in one process-wide table and implements the GDI calls
 * that create, look up, describe and delete them. A creating call wraps its value in a GdiObject,
 * adds it to the table and returns the resulting number as the handle; later calls turn the handle
 * back into a number and look the object up. Stock objects, shared system colour brushes and the
 * default bitmap go in through addPermanent, so deletion never takes them out. The stock set is
 * complete before the first caller gets the table, while system colour brushes are added on
 * demand.
 */
#include "gdi/objects.h"

#include "gdi/fonts.h"
#include "gdi/gdi.h"

namespace kavro::platform::gdi {

ObjectTable& ObjectTable::instance() {
    static ObjectTable table;
    return table;
}

// Stock fonts store a function that finds the face, not the face itself, so building the table
// looks up no font. Indexes that share a font share one handle.
ObjectTable::ObjectTable() {
    auto brush = [](uint32_t pixel, bool hollow = false) { return GdiObject{Brush{hollow, pixel}}; };
    auto pen = [](int style, uint32_t pixel) { return GdiObject{Pen{style, 1, pixel}}; };
    stock_[WHITE_BRUSH] = addPermanent(brush(0xFFFFFF));
    stock_[LTGRAY_BRUSH] = addPermanent(brush(0xC0C0C0));
    stock_[GRAY_BRUSH] = addPermanent(brush(0x808080));
    stock_[DKGRAY_BRUSH] = addPermanent(brush(0x404040));
    stock_[BLACK_BRUSH] = addPermanent(brush(0x000000));
    stock_[NULL_BRUSH] = addPermanent(brush(0, true));
    stock_[WHITE_PEN] = addPermanent(pen(PS_SOLID, 0xFFFFFF));
    stock_[BLACK_PEN] = addPermanent(pen(PS_SOLID, 0x000000));
    stock_[NULL_PEN] = addPermanent(pen(PS_NULL, 0));
    stock_[SYSTEM_FONT] = addPermanent(GdiObject{Font{nullptr, &systemFace}});
    uint32_t gui =
        addPermanent(GdiObject{Font{nullptr, []() -> FontFace& { return dialogFace("MS Sans Serif", 8, false); }}});
    stock_[DEFAULT_GUI_FONT] = gui;
    stock_[ANSI_VAR_FONT] = gui;
    uint32_t fixed = addPermanent(GdiObject{Font{nullptr, &fixedFace}});
    stock_[OEM_FIXED_FONT] = fixed;
    stock_[ANSI_FIXED_FONT] = fixed;
    // A fresh memory context holds a 1 x 1 monochrome bitmap, as on Windows.
    defaultBitmap_ = addPermanent(GdiObject{Bitmap{Surface(1, 1, 0xFFFFFF), 1}});
}

uint32_t ObjectTable::addPermanent(GdiObject object) {
    object.permanent = true;
    return add(std::move(object));
}

// The permanent test comes before the selection test, so deleting a stock object reports success
// and keeps it, even while it is selected. An ordinary object must first be selected out of every
// context.
bool ObjectTable::remove(uintptr_t handle) {
    GdiObject* object = find(handle);
    if (!object) return false;
    if (object->permanent) return true;
    if (object->selections > 0) return false;
    table_.remove(handle);
    return true;
}

// An index within range that the constructor gave no object also yields 0, because the array
// starts zeroed.
uint32_t ObjectTable::stock(int index) const {
    if (index < 0 || index > DEFAULT_GUI_FONT) return 0;
    return stock_[index];
}

uint32_t ObjectTable::sysColorBrush(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(sysBrushes_))) return 0;
    // Zero marks a brush not made yet. The colour is read once, at first use, and every later call
    // returns that same handle.
    if (!sysBrushes_[index]) sysBrushes_[index] = addPermanent(GdiObject{Brush{false, sysColorPixel(index)}});
    return sysBrushes_[index];
}

const Brush* brushOf(HBRUSH brush) {
    uintptr_t value = fromHandle(brush);
    ObjectTable& table = ObjectTable::instance();
    // Values 1 to 31 are colour indexes plus one, matching the 31 slots of sysBrushes_: 6 means
    // index 5. Anything else, 0 included, is looked up as a handle, and the result is null unless
    // it names a brush.
    if (value >= 1 && value <= 31) return table.findAs<Brush>(table.sysColorBrush(static_cast<int>(value) - 1));
    return table.findAs<Brush>(value);
}

} // namespace kavro::platform::gdi

using namespace kavro::platform;
using namespace kavro::platform::gdi;

extern "C" {

HGDIOBJ GetStockObject(int object) { return toHandle<HGDIOBJ>(ObjectTable::instance().stock(object)); }

HBRUSH CreateSolidBrush(COLORREF color) {
    return toHandle<HBRUSH>(ObjectTable::instance().add(GdiObject{Brush{false, pixelFromColorRef(color & 0xFFFFFF)}}));
}

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style != PS_SOLID && style != PS_DASH && style != PS_DOT && style != PS_NULL) return nullptr;
    // A width of 0 or less becomes 1, so a stored pen is at least one pixel wide.
    Pen pen{style, width < 1 ? 1 : width, pixelFromColorRef(color & 0xFFFFFF)};
    // Patterned pens are cosmetic: one pixel wide, as on Windows.
    if (style == PS_DASH || style == PS_DOT) pen.width = 1;
    return toHandle<HPEN>(ObjectTable::instance().add(GdiObject{pen}));
}

BOOL DeleteObject(HGDIOBJ object) { return ObjectTable::instance().remove(fromHandle(object)) ? TRUE : FALSE; }

DWORD GetObjectType(HGDIOBJ object) {
    GdiObject* found = ObjectTable::instance().find(fromHandle(object));
    if (!found) return 0;
    if (found->as<Brush>()) return OBJ_BRUSH;
    if (found->as<Pen>()) return OBJ_PEN;
    if (found->as<Font>()) return OBJ_FONT;
    return OBJ_BITMAP;
}

// Only bitmaps are described; other objects give 0. A null buffer asks for the size needed, and a
// buffer that is too small is left untouched. Row bytes round up to whole words: 3 pixels at 32
// bits are 96 bits, (96 + 15) / 16 = 6 words, 12 bytes.
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
    Bitmap* bitmap = ObjectTable::instance().findAs<Bitmap>(fromHandle(object));
    if (!bitmap) return 0;
    if (!buffer) return sizeof(BITMAP);
    if (size < static_cast<int>(sizeof(BITMAP))) return 0;
    BITMAP info{};
    info.bmType = 0;
    info.bmWidth = bitmap->width();
    info.bmHeight = bitmap->height();
    // Rows of a device-dependent bitmap are padded to whole 16-bit words.
    info.bmWidthBytes = ((info.bmWidth * bitmap->bitsPerPixel + 15) / 16) * 2;
    info.bmPlanes = 1;
    info.bmBitsPixel = static_cast<WORD>(bitmap->bitsPerPixel);
    info.bmBits = nullptr;
    *static_cast<BITMAP*>(buffer) = info;
    return sizeof(BITMAP);
}

} // extern "C"
