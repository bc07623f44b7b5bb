// Drawing objects behind HGDIOBJ handles: brushes, pens, fonts and bitmaps, and the
// stock objects that always exist.
#pragma once

#include <cstdint>
#include <variant>

#include "api/windows_api.h"
#include "base/handle_table.h"
#include "base/surface.h"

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

// A program picture not decoded yet: only its size is known until it is drawn.
struct PendingPicture {
    const unsigned char* data = nullptr;
    size_t size = 0;
    int width = 0;
    int height = 0;
    Surface (*decode)(const unsigned char* data, size_t size) = nullptr; // null once decoded
};

struct Bitmap {
    Surface pixels;
    int bitsPerPixel = 32;
    PendingPicture pending = {};

    int width() const { return pending.decode ? pending.width : pixels.width(); }
    int height() const { return pending.decode ? pending.height : pixels.height(); }
    // The pixels, decoded first when they are still pending.
    Surface& surface() {
        if (pending.decode) {
            pixels = pending.decode(pending.data, pending.size);
            pending.decode = nullptr;
        }
        return pixels;
    }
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
