// Bitmaps: pictures drawn from, or drawn into through a memory context.
#include <algorithm>

#include "gdi/dc.h"
#include "gdi/gdi.h"
#include "gdi/objects.h"

namespace kavro::platform::gdi {

Surface& Bitmap::surface() {
    if (decoded()) return pixels;
    class Whole final : public SpanSink {
    public:
        explicit Whole(Surface& to) : to_(to) {}
        void span(int x, int y, int count, const uint32_t* from) override { std::copy_n(from, count, to_.row(y) + x); }

    private:
        Surface& to_;
    };
    pixels = Surface(encoded.width, encoded.height);
    Whole whole(pixels);
    // The picture was checked when it was loaded: it reads.
    encoded.read(encoded.data, encoded.size, pixels.bounds(), whole);
    encoded.read = nullptr;
    return pixels;
}

namespace {
// Larger than any picture of this program by far; refusing it keeps a wild size from
// exhausting memory.
constexpr int kMaxBitmapSide = 16384;
} // namespace

HBITMAP createBitmap(Surface pixels, int bitsPerPixel) {
    if (pixels.width() <= 0 || pixels.height() <= 0) return nullptr;
    return toHandle<HBITMAP>(ObjectTable::instance().add(GdiObject{Bitmap{std::move(pixels), bitsPerPixel}}));
}

HBITMAP createPictureBitmap(int bitsPerPixel, const EncodedPicture& picture) {
    if (picture.width <= 0 || picture.height <= 0 || !picture.read) return nullptr;
    Bitmap bitmap{Surface(), bitsPerPixel, picture};
    return toHandle<HBITMAP>(ObjectTable::instance().add(GdiObject{std::move(bitmap)}));
}

bool bitmapDecoded(HBITMAP bitmap) {
    Bitmap* found = ObjectTable::instance().findAs<Bitmap>(fromHandle(bitmap));
    return found && found->decoded();
}

const Surface* bitmapPixels(HBITMAP bitmap) {
    Bitmap* found = ObjectTable::instance().findAs<Bitmap>(fromHandle(bitmap));
    return found ? &found->surface() : nullptr;
}

} // namespace kavro::platform::gdi

using namespace kavro::platform;
using namespace kavro::platform::gdi;

extern "C" {

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    DeviceContext* dc = dcOf(hdc);
    if (!dc || width < 0 || height < 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return nullptr;
    // The format is that of the context's target: a memory context's current bitmap (the
    // 1 x 1 monochrome one when none was selected), or the 32-bit screen.
    int bits = 32;
    if (dc->kind() == DeviceContext::Kind::Memory)
        if (Bitmap* current = ObjectTable::instance().findAs<Bitmap>(dc->bitmap())) bits = current->bitsPerPixel;
    if (width == 0 || height == 0) width = height = 1;
    return createBitmap(Surface(width, height, 0), bits);
}

} // extern "C"
