#include "gdi/lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kavro::platform::gdi {

namespace {
// On/off runs in pixels of the cosmetic patterns.
bool patternOn(int style, int step) {
    switch (style) {
    case PS_DASH:
        return step % 24 < 18;
    case PS_DOT:
        return step % 6 < 3;
    default:
        return true;
    }
}

// Cuts a very long line down to the part near `box`, so that a wild coordinate costs no
// more than a line across the picture. False when nothing of it comes near.
bool clipLong(Point& from, Point& to, const Rect& box) {
    double x0 = from.x, y0 = from.y, ddx = double(to.x) - from.x, ddy = double(to.y) - from.y;
    double t0 = 0, t1 = 1;
    auto edge = [&](double p, double q) {
        if (p == 0) return q >= 0;
        double t = q / p;
        if (p < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        return t0 <= t1;
    };
    if (!edge(-ddx, x0 - box.left) || !edge(ddx, box.right - x0) || !edge(-ddy, y0 - box.top) ||
        !edge(ddy, box.bottom - y0))
        return false;
    Point a{int(std::lround(x0 + t0 * ddx)), int(std::lround(y0 + t0 * ddy))};
    Point b{int(std::lround(x0 + t1 * ddx)), int(std::lround(y0 + t1 * ddy))};
    from = a;
    to = b;
    return true;
}
} // namespace

void drawLine(Canvas& canvas, const Pen& pen, Point from, Point to) {
    if (pen.style == PS_NULL) return;
    if (std::abs(to.x - from.x) > 8192 || std::abs(to.y - from.y) > 8192) {
        const Rect& l = canvas.limit();
        Rect box{l.left - pen.width - 1, l.top - pen.width - 1, l.right + pen.width + 1, l.bottom + pen.width + 1};
        if (!clipLong(from, to, box)) return;
    }
    int dx = std::abs(to.x - from.x), sx = from.x < to.x ? 1 : -1;
    int dy = -std::abs(to.y - from.y), sy = from.y < to.y ? 1 : -1;
    int err = dx + dy;
    int x = from.x, y = from.y;
    int half = (pen.width - 1) / 2;
    for (int step = 0; x != to.x || y != to.y; ++step) {
        if (patternOn(pen.style, step)) {
            if (pen.width <= 1) canvas.plot(x, y, pen.pixel);
            else canvas.fill(Rect::ofSize(x - half, y - half, pen.width, pen.width), pen.pixel);
        }
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

} // namespace kavro::platform::gdi
