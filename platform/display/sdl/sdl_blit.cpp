/*
 * Enlarges part of a picture onto an SDL surface by building one wide row for each picture row and
 * repeating it downwards. The area is clipped first; then 32-bit RGB targets are written directly,
 * while other formats go through row_ and SDL's conversion. The buffer row_ only grows and is kept
 * between calls, so later copies can reuse it.
 */
#include "display/sdl/sdl_blit.h"

#include <algorithm>
#include <cstring>

namespace kavro::platform::display::sdl {

namespace {

// Surfaces hold 0x00RRGGBB, which is SDL's RGB888; ARGB8888 only needs its alpha set.
bool sameLayout(Uint32 format) { return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888; }

// Nothing is clipped here: dst needs room for count * scale pixels.
void enlargeRow(const uint32_t* src, int count, int scale, uint32_t alpha, uint32_t* dst) {
    if (scale == 1) {
        if (alpha == 0) {
            std::memcpy(dst, src, size_t(count) * 4);
        } else {
            for (int i = 0; i < count; ++i) dst[i] = src[i] | alpha;
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        uint32_t p = src[i] | alpha;
        for (int k = 0; k < scale; ++k) *dst++ = p;
    }
}

} // namespace

SDL_Rect ScaledBlitter::copy(const Surface& picture, const Rect& area, Point origin, int scale, SDL_Surface* target) {
    // The target may be smaller than the picture (a desktop that forced a size): clip in
    // picture coordinates so that only whole enlarged pixels are written.
    Rect onTarget = Rect::ofSize(origin.x, origin.y, (target->w + scale - 1) / scale, (target->h + scale - 1) / scale);
    Rect r = area.intersected(picture.bounds()).intersected(onTarget);
    if (r.empty()) return SDL_Rect{0, 0, 0, 0};

    SDL_Rect out{(r.left - origin.x) * scale, (r.top - origin.y) * scale, r.width() * scale, r.height() * scale};
    // Clipping rounded the target up to whole picture pixels, so the last one may hang over the
    // edge. At scale 3 a target 100 wide admits 34 pixels, or 102 columns, and the width is cut
    // back to 100.
    out.w = std::min(out.w, target->w - out.x);
    out.h = std::min(out.h, target->h - out.y);

    const Uint32 format = target->format->format;
    const bool direct = sameLayout(format);
    // The pictures leave the top byte 0, which ARGB8888 would read as fully transparent.
    const uint32_t alpha = format == SDL_PIXELFORMAT_ARGB8888 ? 0xFF000000u : 0u;
    const size_t rowPixels = size_t(r.width()) * scale;
    if (!direct && row_.size() < rowPixels) row_.resize(rowPixels);

    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return SDL_Rect{0, 0, 0, 0};
    auto* base = static_cast<uint8_t*>(target->pixels);
    for (int y = r.top; y < r.bottom; ++y) {
        int ty = (y - origin.y) * scale;
        // The last picture row may fit only in part: with height 100 and scale 3, the row starting
        // at 99 gets one line.
        int rows = std::min(scale, target->h - ty);
        uint8_t* first = base + size_t(ty) * target->pitch + size_t(out.x) * target->format->BytesPerPixel;
        if (direct) {
            // out.w may cut the last enlarged pixel; the target row is wide enough only for out.w.
            if (out.w == int(rowPixels)) {
                enlargeRow(picture.row(y) + r.left, r.width(), scale, alpha, reinterpret_cast<uint32_t*>(first));
            } else {
                if (row_.size() < rowPixels) row_.resize(rowPixels);
                enlargeRow(picture.row(y) + r.left, r.width(), scale, alpha, row_.data());
                std::memcpy(first, row_.data(), size_t(out.w) * 4);
            }
        } else {
            // No alpha is added because the row is handed over as RGB888, which has none.
            // Converting out.w pixels drops any overhang.
            enlargeRow(picture.row(y) + r.left, r.width(), scale, 0, row_.data());
            SDL_ConvertPixels(out.w, 1, SDL_PIXELFORMAT_RGB888, row_.data(), int(rowPixels) * 4, format, first,
                              target->pitch);
        }
        const size_t bytes = size_t(out.w) * target->format->BytesPerPixel;
        // Copies only the written width, not the whole pitch, so target pixels beside the area
        // stay untouched.
        for (int k = 1; k < rows; ++k) std::memcpy(first + size_t(k) * target->pitch, first, bytes);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return out;
}

} // namespace kavro::platform::display::sdl
