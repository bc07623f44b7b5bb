/*
 * Holds a picture as one array of palette indices, row after row, and supplies the sixteen colours
 * the base indices refer to. Shapes are drawn through the clipping set, while rotated180 copies
 * between two pictures of equal size.
 */
#include "image.h"

namespace kavro::artgen {

const Palette& standardPalette() {
    static const Palette palette = {
        {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
        {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
        {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
    };
    return palette;
}

IndexedImage::IndexedImage(int width, int height, uint8_t fill)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), fill) {}

void IndexedImage::set(int x, int y, uint8_t value) {
    if (contains(x, y)) pixels_[index(x, y)] = value;
}

void IndexedImage::fillRect(int x, int y, int w, int h, uint8_t value) {
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) set(col, row, value);
}

IndexedImage IndexedImage::rotated180() const {
    IndexedImage out(width_, height_);
    // Both axes are mirrored: in a 4 x 3 picture the pixel at (0, 0) lands at (3, 2).
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out.pixels_[out.index(width_ - 1 - x, height_ - 1 - y)] = at(x, y);
    return out;
}

} // namespace kavro::artgen
