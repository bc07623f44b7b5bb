// Drawing objects behind HGDIOBJ handles: brushes, pens, fonts and bitmaps, and the
// stock objects that always exist.
#pragma once

#include <cstdint>
#include <variant>

#include "api/windows_api.h"
#include "base/handle_table.h"
#include "base/surface.h"
#include "gdi/raster.h"

namespace kavro::platform::gdi {

class FontFace;

struct Brush {
    bool hollow = false;
    uint32_t pixel = 0; // 0x00RRGGBB
};

struct Pen {
    int style = PS_SOLID;
    int width = 1;
    uint32_t pixel = 0;
};

struct Font {
    FontFace* face = nullptr; // owned by the font library, alive for the whole run
    // A stock font's face is looked up when it is first used: most stock fonts never are.
    FontFace& (*choose)() = nullptr;
};

struct Bitmap {
    Surface pixels;
    int bitsPerPixel = 32;
    // A program picture not decoded yet (its `read` set): its first copy is decoded on the
    // way; a second copy, drawing into it or reading its pixels decodes it for good. Most
    // cards are shown once at start-up and never held; one drawn again is drawn often.
    EncodedPicture encoded = {};
    bool copiedEncoded = false;

    bool decoded() const { return encoded.read == nullptr; }
    int width() const { return decoded() ? pixels.width() : encoded.width; }
    int height() const { return decoded() ? pixels.height() : encoded.height; }
    // The pixels, decoded first when they are still encoded.
    Surface& surface();
};

struct GdiObject {
    std::variant<Brush, Pen, Font, Bitmap> value;
    bool permanent = false; // stock and shared objects: DeleteObject leaves them alone
    int selections = 0;     // contexts it is selected into; a selected object is not deleted

    template <class T>
    T* as() {
        return std::get_if<T>(&value);
    }
};

class ObjectTable {
public:
    static ObjectTable& instance();

    uint32_t add(GdiObject object) { return table_.add(std::make_unique<GdiObject>(std::move(object))); }
    GdiObject* find(uintptr_t handle) const { return table_.get(handle); }
    template <class T>
    T* findAs(uintptr_t handle) const {
        GdiObject* object = find(handle);
        return object ? object->as<T>() : nullptr;
    }
    // False for a stock object (kept), a selected one (refused) or an unknown handle.
    bool remove(uintptr_t handle);

    // The stock object of GetStockObject's index, or 0.
    uint32_t stock(int index) const;
    uint32_t defaultBitmap() const { return defaultBitmap_; }
    // A permanent solid brush of a system colour, made on first use.
    uint32_t sysColorBrush(int index);

private:
    ObjectTable();
    uint32_t addPermanent(GdiObject object);

    HandleTable<GdiObject> table_{kGdiHandleBase};
    uint32_t stock_[DEFAULT_GUI_FONT + 1] = {};
    uint32_t defaultBitmap_ = 0;
    uint32_t sysBrushes_[31] = {};
};

// Brush of a FillRect argument: a handle, or a system colour written as (HBRUSH)(COLOR_x + 1).
const Brush* brushOf(HBRUSH brush);

} // namespace kavro::platform::gdi
