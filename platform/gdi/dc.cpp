/*
 * Backs each HDC with a DeviceContext in a handle table and remembers the selected pen, brush,
 * font and bitmap by handle. Selecting raises the new object's selection count and lowers the old
 * one's, and the destructor lowers those still held, so a bitmap's count shows whether a context
 * has it. In a memory context the selected bitmap also decides surface and clip, and its pixels
 * may be decoded only on demand.
 */
#include "gdi/dc.h"

#include "base/handle_table.h"
#include "gdi/fonts.h"
#include "gdi/objects.h"

namespace kavro::platform::gdi {

namespace {
HandleTable<DeviceContext>& contexts() {
    static HandleTable<DeviceContext> table(kDcHandleBase);
    return table;
}
} // namespace

// A memory context ends up with the surface and clip of the default bitmap; the `surface` and
// `clip` arguments count only for the other kind.
DeviceContext::DeviceContext(Kind kind, Surface* surface, Point origin, const Region& clip)
    : kind_(kind), surface_(surface), origin_(origin) {
    ObjectTable& objects = ObjectTable::instance();
    select(objects.stock(BLACK_PEN));
    select(objects.stock(WHITE_BRUSH));
    select(objects.stock(SYSTEM_FONT));
    if (kind_ == Kind::Memory) {
        select(objects.defaultBitmap());
    } else {
        retarget(surface, clip);
    }
}

DeviceContext::~DeviceContext() {
    hold(pen_, -1);
    hold(brush_, -1);
    hold(font_, -1);
    hold(bitmap_, -1);
}

void DeviceContext::hold(uint32_t handle, int delta) {
    if (GdiObject* object = ObjectTable::instance().find(handle)) object->selections += delta;
}

// On a 100 x 50 surface a clip rectangle {-5, 0, 20, 10} is kept as {0, 0, 20, 10}, and one wholly
// outside is dropped. A null surface leaves the clip empty.
void DeviceContext::retarget(Surface* surface, const Region& clip) {
    surface_ = surface;
    clip_.clear();
    if (!surface_) return;
    // The region's rectangles are disjoint, and stay so cut to the surface.
    for (const Rect& r : clip.rects()) {
        Rect inside = r.intersected(surface_->bounds());
        if (!inside.empty()) clip_.push_back(inside);
    }
}

uint32_t DeviceContext::select(uint32_t handle) {
    GdiObject* object = ObjectTable::instance().find(handle);
    if (!object) return 0;
    uint32_t* slot = nullptr;
    if (object->as<Pen>()) {
        slot = &pen_;
    } else if (object->as<Brush>()) {
        slot = &brush_;
    } else if (object->as<Font>()) {
        slot = &font_;
    } else {
        // A bitmap is the target of one memory context at a time; a window has its own picture.
        if (kind_ != Kind::Memory) return 0;
        // The context's own bitmap passes despite its count, and a permanent one may sit in
        // several contexts at once.
        if (handle != bitmap_ && object->selections > 0 && !object->permanent) return 0;
        slot = &bitmap_;
    }
    uint32_t previous = *slot;
    // Reselecting the same object must leave the counts, surface and clip as they are.
    if (previous == handle) return previous;
    hold(handle, 1);
    hold(previous, -1);
    *slot = handle;
    if (Bitmap* bitmap = object->as<Bitmap>()) {
        // Null marks a bitmap still encoded: surface() and copyEncoded() both test for it.
        surface_ = bitmap->decoded() ? &bitmap->pixels : nullptr;
        const Rect all{0, 0, bitmap->width(), bitmap->height()};
        clip_.assign(1, all); // a memory context draws on all of its bitmap
        if (all.empty()) clip_.clear();
    }
    return previous;
}

Surface* DeviceContext::surface() {
    if (!surface_ && kind_ == Kind::Memory)
        if (Bitmap* bitmap = ObjectTable::instance().findAs<Bitmap>(bitmap_)) surface_ = &bitmap->surface();
    return surface_;
}

const EncodedPicture* DeviceContext::copyEncoded() {
    if (surface_ || kind_ != Kind::Memory) return nullptr;
    Bitmap* bitmap = ObjectTable::instance().findAs<Bitmap>(bitmap_);
    if (!bitmap || bitmap->decoded()) return nullptr;
    // The flag lives in the bitmap, so a first copy through another context counts too.
    if (bitmap->copiedEncoded) {
        surface_ = &bitmap->surface();
        return nullptr;
    }
    bitmap->copiedEncoded = true;
    return &bitmap->encoded;
}

const Pen& DeviceContext::pen() const {
    // Static, because a reference to it is returned.
    static const Pen fallback{};
    const Pen* pen = ObjectTable::instance().findAs<Pen>(pen_);
    return pen ? *pen : fallback;
}

const Brush& DeviceContext::brush() const {
    static const Brush fallback{false, 0xFFFFFF};
    const Brush* brush = ObjectTable::instance().findAs<Brush>(brush_);
    return brush ? *brush : fallback;
}

FontFace& DeviceContext::font() const { return faceOf(toHandle<HFONT>(font_)); }

DeviceContext* dcOf(HDC hdc) { return contexts().get(fromHandle(hdc)); }

HDC addDC(std::unique_ptr<DeviceContext> dc) { return toHandle<HDC>(contexts().add(std::move(dc))); }

bool removeDC(HDC hdc) { return contexts().remove(fromHandle(hdc)) != nullptr; }

} // namespace kavro::platform::gdi
