/*
 * Paints filled and stroked shapes with soft edges into a pixel buffer held in doubles, then
 * exports it as palette indexes or RGBA bytes. Each shape call passes a bounding box and an inside
 * test to cover, which blends the colour into the pixels, so shapes painted later lie over earlier
 * ones. The path functions only build point lists and need no canvas. Rounding to bytes waits
 * until export, so repeated blending does not add up rounding errors.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kavro::artgen {
namespace {

constexpr int kGrid = 4;
constexpr double kPi = 3.14159265358979323846;

// Clamping the projection to 0..1 measures points beyond an end to that end, which gives strokes
// round caps and joins. A segment of zero length becomes the distance to a.
double segmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// Even-odd rule, so a path that doubles back on itself cuts a hole.
bool insidePolygon(const Path& poly, Point p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point a = poly[i], b = poly[j];
        // An edge counts only when its ends lie on different sides of p's height, so horizontal
        // edges are skipped and the division never meets zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

void bounds(const Path& path, double& x0, double& y0, double& x1, double& y1) {
    // The box starts inside out so that the first point sets all four sides. An empty path would
    // leave it that way, so callers return before this.
    x0 = y0 = std::numeric_limits<double>::max();
    x1 = y1 = std::numeric_limits<double>::lowest();
    for (Point p : path) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
}

} // namespace

Canvas::Canvas(int width, int height, Colour4 fill)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), fill) {}

// The box only limits the pixels tested and is clipped to the canvas, so shapes may hang over the
// edges. The inside test alone decides the shape.
template <typename Inside>
void Canvas::cover(double x0, double y0, double x1, double y1, Colour4 colour, Inside inside) {
    const int px0 = std::max(0, int(std::floor(x0))), py0 = std::max(0, int(std::floor(y0)));
    const int px1 = std::min(width_ - 1, int(std::ceil(x1))), py1 = std::min(height_ - 1, int(std::ceil(y1)));
    for (int y = py0; y <= py1; ++y) {
        for (int x = px0; x <= px1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kGrid; ++sy)
                for (int sx = 0; sx < kGrid; ++sx)
                    if (inside(Point{x + (sx + 0.5) / kGrid, y + (sy + 0.5) / kGrid})) ++hits;
            if (hits == 0) continue;
            const double a = colour.a * hits / (kGrid * kGrid);
            Colour4& d = pixels_[size_t(y) * size_t(width_) + size_t(x)];
            // Colours are stored unmultiplied, hence the division by the new alpha. Opaque yellow
            // over 8 of 16 samples of a clear pixel gives alpha 0.5 and still full yellow; over
            // opaque white it gives an even mix.
            const double outA = a + d.a * (1 - a);
            if (outA <= 0) continue;
            d.r = (colour.r * a + d.r * d.a * (1 - a)) / outA;
            d.g = (colour.g * a + d.g * d.a * (1 - a)) / outA;
            d.b = (colour.b * a + d.b * d.a * (1 - a)) / outA;
            d.a = outA;
        }
    }
}

void Canvas::fillPolygon(const Path& outline, Colour4 colour) {
    if (outline.size() < 3) return;
    double x0, y0, x1, y1;
    bounds(outline, x0, y0, x1, y1);
    cover(x0, y0, x1, y1, colour, [&](Point p) { return insidePolygon(outline, p); });
}

// One test covers all segments, so a translucent stroke does not darken where they overlap. The
// box grows by half the width, and a single point paints a round dot.
void Canvas::strokePath(const Path& path, double width, Colour4 colour, bool closed) {
    if (path.empty()) return;
    double x0, y0, x1, y1;
    bounds(path, x0, y0, x1, y1);
    const double r = width / 2;
    cover(x0 - r, y0 - r, x1 + r, y1 + r, colour, [&](Point p) {
        if (path.size() == 1) return segmentDistance(p, path[0], path[0]) <= r;
        for (size_t i = 0; i + 1 < path.size(); ++i)
            if (segmentDistance(p, path[i], path[i + 1]) <= r) return true;
        return closed && segmentDistance(p, path.back(), path.front()) <= r;
    });
}

// Takes two corners, not a size: (0, 0, 2, 2) fills exactly four pixels, and fractional edges come
// out partly covered.
void Canvas::fillRect(double x0, double y0, double x1, double y1, Colour4 colour) {
    fillPolygon(rectPath(x0, y0, x1, y1), colour);
}

IndexedImage Canvas::quantized(const Palette& palette) const {
    IndexedImage out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Colour4 c = at(x, y);
            int best = 0;
            double bestDistance = std::numeric_limits<double>::max();
            for (size_t i = 0; i < palette.size(); ++i) {
                const double dr = c.r - palette[i].r, dg = c.g - palette[i].g, db = c.b - palette[i].b;
                const double d = dr * dr + dg * dg + db * db;
                // The strict comparison gives ties to the lower index. Indexes are stored as
                // bytes, so the palette may hold at most 256 entries.
                if (d < bestDistance) {
                    bestDistance = d;
                    best = int(i);
                }
            }
            out.set(x, y, uint8_t(best));
        }
    }
    return out;
}

std::vector<uint8_t> Canvas::rgba() const {
    std::vector<uint8_t> out;
    out.reserve(pixels_.size() * 4);
    auto byte = [](double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); };
    for (const Colour4& c : pixels_) out.insert(out.end(), {byte(c.r), byte(c.g), byte(c.b), byte(c.a * 255)});
    return out;
}

// The start point is not repeated at the end: fillPolygon joins the ends itself, while strokePath
// needs closed set.
Path ellipsePath(double cx, double cy, double rx, double ry, int steps) {
    Path p;
    for (int i = 0; i < steps; ++i) {
        const double t = 2 * kPi * i / steps;
        p.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    return p;
}

// Both ends are included, giving steps + 1 points, so steps must be at least 1. With y pointing
// down, growing angles run clockwise from the right.
Path arcPath(double cx, double cy, double rx, double ry, double fromDegrees, double toDegrees, int steps) {
    Path p;
    for (int i = 0; i <= steps; ++i) {
        const double t = (fromDegrees + (toDegrees - fromDegrees) * i / steps) * kPi / 180;
        p.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    return p;
}

Path rectPath(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

Path rotated(const Path& path, double cx, double cy, double degrees) {
    const double t = degrees * kPi / 180, c = std::cos(t), s = std::sin(t);
    Path out;
    for (Point p : path) out.push_back({cx + (p.x - cx) * c - (p.y - cy) * s, cy + (p.x - cx) * s + (p.y - cy) * c});
    return out;
}

} // namespace kavro::artgen
