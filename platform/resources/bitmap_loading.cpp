// LoadBitmapA: a program bitmap, a new GDI bitmap each time. It is checked at once and kept
// in its file's form until it is drawn again (its first copy decodes on the way): a program
// loads pictures it may never show (the cards still in the stock), or shows once, and
// neither start-up nor memory should pay for them. The form is a BMP file or the compact
// one kavro-rc makes of it.
#include "gdi/gdi.h"
#include "resources/bmp_decoder.h"
#include "resources/compact_picture.h"
#include "resources/resources.h"

HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name) {
    using namespace kavro::platform;
    // A null instance asks for the system's own bitmaps, of which this layer has none.
    if (!instance) return nullptr;
    const res::BlobDef* blob = res::findBitmap(instance, name);
    if (!blob) return nullptr;
    if (auto compact = res::checkCompactPicture(blob->data, blob->size))
        return gdi::createPictureBitmap(
            compact->bitsPerPixel,
            gdi::EncodedPicture{blob->data, blob->size, compact->width, compact->height, res::readCompactPart});
    auto size = res::checkBmp(blob->data, blob->size);
    if (!size) return nullptr;
    return gdi::createPictureBitmap(
        size->bitsPerPixel, gdi::EncodedPicture{blob->data, blob->size, size->width, size->height, res::readBmpPart});
}
