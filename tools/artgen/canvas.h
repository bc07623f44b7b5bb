// A small anti-aliased painter for the pictures that are drawn rather than pixel-mapped:
// the lettering and line art of the dialog pictures and the large desktop icon.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "image.h"

namespace kavro::artgen {

struct Point {
    double x = 0, y = 0;
};

using Path = std::vector<Point>;

struct Colour4 {
    double r = 0, g = 0, b = 0, a = 1; // 0..255 for colour, 0..1 for cover
};

inline Colour4 rgb(int r, int g, int b) { return {double(r), double(g), double(b), 1.0}; }

class Canvas {
public:
    Canvas(int width, int height, Colour4 fill);

    int width() const { return width_; }
    int height() const { return height_; }
    Colour4 at(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }

    // Coverage is sampled on a 4 x 4 grid inside each pixel; pixel centres lie at +0.5.
    void fillPolygon(const Path& outline, Colour4 colour);
    void strokePath(const Path& path, double width, Colour4 colour, bool closed = false);
    void fillRect(double x0, double y0, double x1, double y1, Colour4 colour);

    // Nearest palette entry for each pixel; the canvas is taken as opaque.
    IndexedImage quantized(const Palette& palette) const;
    std::vector<uint8_t> rgba() const;

private:
    template <typename Inside>
    void cover(double x0, double y0, double x1, double y1, Colour4 colour, Inside inside);

    int width_;
    int height_;
    std::vector<Colour4> pixels_;
};

// Outlines of simple shapes as paths.
Path ellipsePath(double cx, double cy, double rx, double ry, int steps = 64);
Path arcPath(double cx, double cy, double rx, double ry, double fromDegrees, double toDegrees, int steps = 32);
Path rectPath(double x0, double y0, double x1, double y1);
// The same path turned about (cx, cy); angles in degrees, clockwise on screen.
Path rotated(const Path& path, double cx, double cy, double degrees);

} // namespace kavro::artgen
