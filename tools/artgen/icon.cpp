/*
 * Produces the icon in two independent ways. The 32 x 32 version is copied from the "icon" pixel
 * map with a separate mask, while the larger ones are computed from shapes laid out in a 32-unit
 * box and scaled to the size asked for. The maskable version calls the large drawing at a reduced
 * size and blends it over an opaque square, so a change to the motif's shapes shows in both, but
 * not in the pixel-mapped icon.
 */
#include "icon_art.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "canvas.h"

namespace kavro::artgen {

IconArt drawIcon(const PixelMapBook& book) {
    const PixelMap& map = book.get("icon");
    if (map.width != 32 || map.height != 32) throw std::runtime_error("the icon map must be 32 x 32");
    IconArt art{IndexedImage(32, 32, Black), std::vector<bool>(32 * 32, false)};
    Ink ink = baseInk();
    drawMap(art.image, map, 0, 0, ink);
    // The mask comes from the map's characters, not the painted colours, so a black pixel of the
    // motif stays distinct from a '-' background pixel.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) art.opaque[size_t(y) * 32 + size_t(x)] = map.at(x, y) != '-';
    return art;
}

namespace {

// The motif in a 32-unit box, as the small icon has it: four courses of bricks, widest at
// the bottom, and a card standing above the top.
struct Course {
    double x0, x1, y0, y1;
    int bricks;
};

// Each course starts at the y where the one above ends, and every brick is 8 units wide.
const Course kCourses[] = {
    {12, 20, 11, 16, 1},
    {8, 24, 16, 21, 2},
    {4, 28, 21, 26, 3},
    {0, 32, 26, 32, 4},
};

} // namespace

std::vector<uint8_t> drawLargeIcon(int size) {
    if (size < 16 || size > 1024) throw std::invalid_argument("icon size");
    const double k = size / 32.0;
    Canvas canvas(size, size, Colour4{0, 0, 0, 0});
    const Colour4 black = rgb(0, 0, 0), yellow = rgb(255, 230, 40), light = rgb(255, 250, 170),
                  shadow = rgb(170, 140, 0);
    // Joints never get thinner than one pixel: at size 32 the scaled 0.8 is raised to 1.
    const double line = std::max(1.0, 0.8 * k);
    for (const Course& c : kCourses) {
        const double x0 = c.x0 * k, x1 = c.x1 * k, y0 = c.y0 * k, y1 = c.y1 * k;
        canvas.fillRect(x0, y0, x1, y1, black);
        // The pitch counts a brick and the joint on its left; the line subtracted first is left
        // over as the right border. At size 320 the bottom course has pitch (320 - 8) / 4 = 78,
        // with bricks at 8 to 78, 86 to 156 and so on up to 312.
        const double bw = (x1 - x0 - line) / c.bricks;
        for (int i = 0; i < c.bricks; ++i) {
            // Each brick: lit from the top left, its lower and right edges in shadow.
            const double bx0 = x0 + line + i * bw, bx1 = bx0 + bw - line;
            const double by0 = y0 + line, by1 = y1 - line;
            const double edge = std::max(1.0, 0.9 * k);
            // Shadow goes down first over the whole brick; the smaller yellow rectangle then
            // leaves it showing on the right and lower edges.
            canvas.fillRect(bx0, by0, bx1, by1, shadow);
            canvas.fillRect(bx0, by0, bx1 - edge, by1 - edge, yellow);
            if (size >= 64) canvas.fillRect(bx0, by0, bx1 - edge, by0 + edge * 0.6, light);
        }
    }
    // The card: white with a black edge and rounded corners, a red heart in the middle.
    const double cx0 = 12 * k, cx1 = 20 * k, cy0 = 0, cy1 = 10 * k, r = 1.2 * k;
    Path card;
    for (Point c :
         {Point{cx1 - r, cy0 + r}, Point{cx1 - r, cy1 - r}, Point{cx0 + r, cy1 - r}, Point{cx0 + r, cy0 + r}}) {
        // Corner centres run clockwise from the top right, giving starts of -90, 0, 90 and 180, so
        // the joined quarter arcs form one outline.
        const double start = c.x > cx0 + r ? (c.y < cy1 - r ? -90 : 0) : (c.y > cy0 + r ? 90 : 180);
        Path corner = arcPath(c.x, c.y, r, r, start, start + 90, 8);
        card.insert(card.end(), corner.begin(), corner.end());
    }
    canvas.fillPolygon(card, black);
    Path inner;
    // Shrinking about the card's centre moves each side in by one line width: at size 320 the left
    // edge goes from 120 to 128.
    for (Point p : card)
        inner.push_back({16 * k + (p.x - 16 * k) * (1 - 2 * line / (cx1 - cx0)),
                         5 * k + (p.y - 5 * k) * (1 - 2 * line / (cy1 - cy0))});
    canvas.fillPolygon(inner, rgb(255, 255, 255));
    const Colour4 red = rgb(230, 0, 0);
    const double hx = 16 * k, hy = 5 * k, hr = 1.05 * k;
    canvas.fillPolygon(ellipsePath(hx - hr, hy - hr * 0.7, hr, hr), red);
    canvas.fillPolygon(ellipsePath(hx + hr, hy - hr * 0.7, hr, hr), red);
    canvas.fillPolygon({{hx - 2 * hr, hy - hr * 0.45}, {hx + 2 * hr, hy - hr * 0.45}, {hx, hy + 2.1 * hr}}, red);
    return canvas.rgba();
}

// Sizes outside 29 to 1813 throw, because the inner size then falls outside drawLargeIcon's range.
// For 512 the motif is 288 wide, at offset 112; the even width keeps the margins equal when size
// is even.
std::vector<uint8_t> drawMaskableIcon(int size) {
    // A square inside the circle of radius 0.4 * size has sides of 0.4 * size * sqrt(2).
    const int inner = static_cast<int>(size * 0.4 * std::sqrt(2.0)) & ~1;
    const std::vector<uint8_t> motif = drawLargeIcon(inner);
    const uint8_t desk[3] = {0, 128, 128};
    std::vector<uint8_t> out(size_t(size) * size_t(size) * 4);
    for (size_t i = 0; i < out.size(); i += 4) {
        out[i] = desk[0];
        out[i + 1] = desk[1];
        out[i + 2] = desk[2];
        out[i + 3] = 255;
    }
    const int at = (size - inner) / 2;
    for (int y = 0; y < inner; ++y)
        for (int x = 0; x < inner; ++x) {
            const uint8_t* m = &motif[(size_t(y) * size_t(inner) + size_t(x)) * 4];
            uint8_t* o = &out[(size_t(y + at) * size_t(size) + size_t(x + at)) * 4];
            const unsigned a = m[3];
            // Adding 127 rounds to the nearest value; cover 0 keeps the desk colour and 255 gives
            // the motif's exactly.
            for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>((m[c] * a + o[c] * (255 - a) + 127) / 255);
        }
    return out;
}

} // namespace kavro::artgen
