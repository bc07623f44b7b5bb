#include "icon_art.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "canvas.h"

namespace kavro::artgen {

IconArt drawIcon(const PixelMapBook& book) {
    const PixelMap& map = book.get("icon");
    if (map.width != 32 || map.height != 32)
        throw std::runtime_error("the icon map must be 32 x 32");
    IconArt art{IndexedImage(32, 32, Black), std::vector<bool>(32 * 32, false)};
    Ink ink = baseInk();
    drawMap(art.image, map, 0, 0, ink);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            art.opaque[size_t(y) * 32 + size_t(x)] = map.at(x, y) != '-';
    return art;
}

namespace {

// The motif in a 32-unit box, as the small icon has it: four courses of bricks, widest at
// the bottom, and a card standing above the top.
struct Course {
    double x0, x1, y0, y1;
    int bricks;
};

const Course kCourses[] = {
    {0.5, 31.5, 26, 31.5, 5},
    {4.5, 27.5, 21, 26, 4},
    {8.5, 23.5, 16, 21, 3},
    {12.5, 19.5, 11, 16, 1},
};

} // namespace

std::vector<uint8_t> drawLargeIcon(int size) {
    if (size < 16 || size > 1024)
        throw std::invalid_argument("icon size");
    const double k = size / 32.0;
    Canvas canvas(size, size, Colour4{0, 0, 0, 0});
    const Colour4 black = rgb(0, 0, 0), yellow = rgb(255, 224, 32), light = rgb(255, 248, 150),
                  shadow = rgb(176, 140, 0), mortar = rgb(96, 72, 0);
    const double line = std::max(1.0, 0.9 * k);
    for (const Course& c : kCourses) {
        const double x0 = c.x0 * k, x1 = c.x1 * k, y0 = c.y0 * k, y1 = c.y1 * k;
        canvas.fillRect(x0, y0, x1, y1, black);
        const double inset = line;
        const double bw = (x1 - x0 - inset) / c.bricks;
        for (int i = 0; i < c.bricks; ++i) {
            const double bx0 = x0 + inset + i * bw, bx1 = bx0 + bw - inset;
            const double by0 = y0 + inset, by1 = y1 - inset;
            canvas.fillRect(bx0, by0, bx1, by1, mortar);
            canvas.fillRect(bx0, by0, bx1 - line * 0.8, by1 - line * 0.8, shadow);
            canvas.fillRect(bx0, by0, bx1 - line * 1.6, by1 - line * 1.6, yellow);
            canvas.fillRect(bx0, by0, bx1 - line * 1.6, by0 + line * 0.8, light);
        }
    }
    // The card: white with a black edge, a red heart in the middle.
    const double cx0 = 11.5 * k, cx1 = 20.5 * k, cy0 = 0.8 * k, cy1 = 10.2 * k;
    Path card = rectPath(cx0, cy0, cx1, cy1);
    canvas.fillPolygon(card, black);
    canvas.fillRect(cx0 + line, cy0 + line, cx1 - line, cy1 - line, rgb(255, 255, 255));
    const Colour4 red = rgb(230, 0, 0);
    const double hx = 16 * k, hy = 5.6 * k, r = 1.25 * k;
    canvas.fillPolygon(ellipsePath(hx - r, hy - r * 0.6, r, r), red);
    canvas.fillPolygon(ellipsePath(hx + r, hy - r * 0.6, r, r), red);
    canvas.fillPolygon({{hx - 2 * r, hy - r * 0.4}, {hx + 2 * r, hy - r * 0.4}, {hx, hy + 2.2 * r}}, red);
    return canvas.rgba();
}

} // namespace kavro::artgen
