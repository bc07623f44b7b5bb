// LoadBitmapA: a program bitmap, a new GDI bitmap each time. It is checked at once and
// decoded when first drawn from or into: a program loads pictures it may never show (the
// cards still in the stock), and start-up should not wait for them.
#include "gdi/gdi_internal.h"
#include "resources/bmp_decoder.h"
#include "resources/resources_internal.h"

HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name) {
    using namespace kavro::platform;
    // A null instance asks for the system's own bitmaps, of which this layer has none.
    if (!instance) return nullptr;
    const res::BlobDef* blob = res::findBitmap(instance, name);
    if (!blob) return nullptr;
    auto size = res::checkBmp(blob->data, blob->size);
    if (!size) return nullptr;
    auto decode = [](const unsigned char* data, size_t bytes) {
        auto decoded = res::decodeBmp(data, bytes); // checked above: it decodes
        return decoded ? std::move(decoded->pixels) : Surface();
    };
    return gdi::createPictureBitmap(size->width, size->height, size->bitsPerPixel, blob->data, blob->size, decode);
}
