// LoadBitmapA: a program bitmap decoded into a new GDI bitmap each time.
#include "gdi/gdi_internal.h"
#include "resources/bmp_decoder.h"
#include "resources/resources_internal.h"

HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name) {
    using namespace kavro::platform;
    // A null instance asks for the system's own bitmaps, of which this layer has none.
    if (!instance) return nullptr;
    const res::BlobDef* blob = res::findBitmap(instance, name);
    if (!blob) return nullptr;
    auto decoded = res::decodeBmp(blob->data, blob->size);
    if (!decoded) return nullptr;
    return gdi::createBitmap(std::move(decoded->pixels), decoded->bitsPerPixel);
}
