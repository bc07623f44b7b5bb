#include "picture_art.h"

#include <cmath>

#include "canvas.h"

namespace kavro::artgen {
namespace {

const Rgb kGrey{192, 192, 192}, kInk{0, 0, 0}, kPaper{255, 255, 255};
const Rgb kPink{255, 128, 192}, kBlue{40, 80, 255};

Rgb mix(Rgb a, Rgb b, double t) {
    auto m = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

void ramp(Palette& p, Rgb from, Rgb to, int steps) {
    for (int i = 0; i < steps; ++i) p.push_back(mix(from, to, double(i + 1) / steps));
}

Colour4 colour(Rgb c, double alpha = 1) { return {double(c.r), double(c.g), double(c.b), alpha}; }

} // namespace

const Palette& picturePalette() {
    static const Palette palette = [] {
        Palette p = standardPalette();
        ramp(p, kGrey, kInk, 64);
        ramp(p, kGrey, kPink, 32);
        ramp(p, kPink, kInk, 32);
        ramp(p, kGrey, kBlue, 32);
        ramp(p, kBlue, kInk, 32);
        ramp(p, kGrey, kPaper, 16);
        ramp(p, kPink, kPaper, 16);
        ramp(p, kBlue, kPaper, 16);
        return p;
    }();
    return palette;
}

IndexedImage drawTitle(const ArtSources& art) {
    Canvas canvas(kTitleWidth, kTitleHeight, colour(kGrey));
    StrokeFont::Style style;
    style.size = 50;
    style.pen = 10;
    style.spacing = 0.11;
    style.slant = 0.12;
    const std::string name = "Kavro";
    const double x = (kTitleWidth - style.size * 0.12 - art.lettering.measure(name, style)) / 2;
    // The dialogs write "Presents" over the top-left corner and the version over the
    // bottom-right one; the name keeps clear of both.
    const double baseline = 68;
    art.lettering.draw(canvas, name, x + 6, baseline + 5, style, colour(kBlue));
    art.lettering.draw(canvas, name, x + 3, baseline + 2.5, style, colour(kPink));
    art.lettering.draw(canvas, name, x, baseline, style, colour(kInk));
    return canvas.quantized(picturePalette());
}

namespace {

// One card of the line drawings: a rounded outline turned about (px, py).
Path cardOutline(double cx, double cy, double w, double h, double degrees, double px, double py) {
    Path p;
    const double r = w * 0.12;
    const double x0 = cx - w / 2 + r, x1 = cx + w / 2 - r, y0 = cy - h / 2 + r, y1 = cy + h / 2 - r;
    const Point corners[] = {{x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    const double starts[] = {-90, 0, 90, 180};
    for (int i = 0; i < 4; ++i) {
        Path corner = arcPath(corners[i].x, corners[i].y, r, r, starts[i], starts[i] + 90, 6);
        p.insert(p.end(), corner.begin(), corner.end());
    }
    return rotated(p, px, py, degrees);
}

Path heartPath(double cx, double cy, double s) {
    Path p;
    for (int i = 0; i < 64; ++i) {
        const double t = 2 * 3.14159265358979323846 * i / 64;
        const double x = 16 * std::pow(std::sin(t), 3);
        const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        p.push_back({cx + x * s / 32, cy - y * s / 32 - s * 0.05});
    }
    return p;
}

Path diamondPath(double cx, double cy, double s) {
    return {{cx, cy - s * 0.55}, {cx + s * 0.38, cy}, {cx, cy + s * 0.55}, {cx - s * 0.38, cy}};
}

void outlined(Canvas& canvas, const Path& shape, Rgb fill, double pen) {
    canvas.fillPolygon(shape, colour(fill));
    canvas.strokePath(shape, pen, colour(kInk), true);
}

const Rgb kPalePink = mix(kPink, kPaper, 0.55), kPaleBlue = mix(kBlue, kPaper, 0.6);

// A hand of four cards fanned about a point below them; the front one is the Ace of hearts.
void drawFan(Canvas& canvas, const StrokeFont& font, double cx, double cy) {
    const double w = 42, h = 60, pivotY = cy + 42;
    const double angles[] = {-27, -10, 7, 24};
    for (int i = 0; i < 4; ++i) {
        const bool front = i == 3;
        outlined(canvas, cardOutline(cx, cy, w, h, angles[i], cx, pivotY),
                 front   ? kPaper
                 : i % 2 ? kPalePink
                         : kPaleBlue,
                 2);
        // The backs show an inner border; the front card its pip and index.
        if (!front)
            canvas.strokePath(cardOutline(cx, cy, w - 10, h - 10, angles[i], cx, pivotY), 1, colour(kInk), true);
    }
    outlined(canvas, rotated(heartPath(cx, cy, 24), cx, pivotY, angles[3]), kPink, 2);
    StrokeFont::Style index;
    index.size = 9;
    index.pen = 1.5;
    index.angle = angles[3];
    const Path at = rotated({{cx - w / 2 + 4, cy - h / 2 + 13}}, cx, pivotY, angles[3]);
    font.draw(canvas, "A", at[0].x, at[0].y, index, colour(kInk));
    const Path pip = rotated(heartPath(cx - w / 2 + 7, cy - h / 2 + 19, 7), cx, pivotY, angles[3]);
    outlined(canvas, pip, kPink, 1);
}

// The table's pyramid as line art: four rows, each card half covering the two above it.
void drawPyramid(Canvas& canvas, double cx, double top) {
    const double w = 19, h = 26, stepX = 21, stepY = 14;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col <= row; ++col) {
            const double x = cx + (col - row / 2.0) * stepX, y = top + row * stepY + h / 2;
            outlined(canvas, cardOutline(x, y, w, h, 0, x, y), kPaper, 1.6);
            const bool heart = (row + col) % 2 == 0;
            const Path pip = heart ? heartPath(x, y - h / 2 + 7, 8) : diamondPath(x, y - h / 2 + 7, 9);
            outlined(canvas, pip, heart ? kPink : kBlue, 1.1);
        }
}

} // namespace

// The banner heads both dialogs above "Presents" and the title picture, so it names the kind
// of game rather than the game itself.
IndexedImage drawBanner(const ArtSources& art) {
    Canvas canvas(kBannerWidth, kBannerHeight, colour(kGrey));
    // A double rule round the picture.
    canvas.strokePath(rectPath(2.5, 2.5, kBannerWidth - 2.5, kBannerHeight - 2.5), 1.6, colour(kInk), true);
    canvas.strokePath(rectPath(6, 6, kBannerWidth - 6, kBannerHeight - 6), 1, colour(kBlue), true);
    drawFan(canvas, art.lettering, 68, 46);
    drawPyramid(canvas, 436, 14);
    const double middle = (130 + 382) / 2.0;
    StrokeFont::Style big;
    big.size = 46;
    big.pen = 9;
    big.spacing = 0.08;
    big.slant = 0.1;
    const std::string word = "Patience";
    const double x = middle - (art.lettering.measure(word, big) + big.size * big.slant) / 2, baseline = 58;
    // Black lettering over a pink and a blue shade, like the title picture's.
    art.lettering.draw(canvas, word, x + 5, baseline + 4, big, colour(kBlue));
    art.lettering.draw(canvas, word, x + 2.5, baseline + 2, big, colour(kPink));
    art.lettering.draw(canvas, word, x, baseline, big, colour(kInk));
    StrokeFont::Style small;
    small.size = 15;
    small.pen = 2.3;
    small.spacing = 0.14;
    const std::string line = "a game of cards";
    art.lettering.draw(canvas, line, middle - art.lettering.measure(line, small) / 2, 84, small, colour(kInk));
    return canvas.quantized(picturePalette());
}

} // namespace kavro::artgen
