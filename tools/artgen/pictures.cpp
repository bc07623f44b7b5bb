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
    for (int i = 0; i < steps; ++i)
        p.push_back(mix(from, to, double(i + 1) / steps));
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
    style.size = 54;
    style.pen = 11;
    style.spacing = 0.08;
    style.slant = 0.12;
    const std::string name = "Kavro";
    const double x = (kTitleWidth - style.size * 0.12 - art.lettering.measure(name, style)) / 2;
    const double baseline = 70;
    art.lettering.draw(canvas, name, x + 6, baseline + 5, style, colour(kBlue));
    art.lettering.draw(canvas, name, x + 3, baseline + 2.5, style, colour(kPink));
    art.lettering.draw(canvas, name, x, baseline, style, colour(kInk));
    return canvas.quantized(picturePalette());
}

namespace {

// One card of the line drawings: a rounded outline turned about its centre.
Path cardOutline(double cx, double cy, double w, double h, double degrees) {
    Path p;
    const double r = w * 0.1;
    const double x0 = cx - w / 2 + r, x1 = cx + w / 2 - r, y0 = cy - h / 2 + r, y1 = cy + h / 2 - r;
    for (Point c : {Point{x1, y0}, Point{x1, y1}, Point{x0, y1}, Point{x0, y0}}) {
        const double start = c.x == x1 ? (c.y == y0 ? -90 : 0) : (c.y == y1 ? 90 : 180);
        Path corner = arcPath(c.x, c.y, r, r, start, start + 90, 6);
        p.insert(p.end(), corner.begin(), corner.end());
    }
    return rotated(p, cx, cy, degrees);
}

Path heartPath(double cx, double cy, double s) {
    Path p;
    for (int i = 0; i <= 64; ++i) {
        const double t = 2 * 3.14159265358979323846 * i / 64;
        const double x = 16 * std::pow(std::sin(t), 3);
        const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        p.push_back({cx + x * s / 32, cy - y * s / 32});
    }
    return p;
}

void drawFan(Canvas& canvas, double cx, double cy) {
    const double w = 44, h = 62;
    const double angles[] = {-30, -15, 0, 15};
    for (int i = 0; i < 4; ++i) {
        const Path card = cardOutline(cx, cy - 34, w, h, angles[i]);
        const Path placed = rotated(card, cx, cy + 10, 0);
        canvas.fillPolygon(rotated(cardOutline(cx, cy - 24, w, h, 0), cx, cy + 18, angles[i]),
                           colour(i == 3 ? kPaper : i % 2 ? mix(kBlue, kPaper, 0.55) : mix(kPink, kPaper, 0.5)));
        canvas.strokePath(rotated(cardOutline(cx, cy - 24, w, h, 0), cx, cy + 18, angles[i]), 2, colour(kInk), true);
        (void)placed;
    }
    // The front card shows a heart outlined in black.
    const Path heart = rotated(heartPath(cx, cy - 24, 26), cx, cy + 18, 15);
    canvas.fillPolygon(heart, colour(kPink));
    canvas.strokePath(heart, 2, colour(kInk), true);
}

void drawPyramid(Canvas& canvas, double cx, double top) {
    const double w = 20, h = 28, stepX = 22, stepY = 16;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col <= row; ++col) {
            const double x = cx + (col - row / 2.0) * stepX, y = top + row * stepY + h / 2;
            const Path card = cardOutline(x, y, w, h, 0);
            const bool open = row == 3;
            canvas.fillPolygon(card, colour(open ? kPaper : (row + col) % 2 ? mix(kBlue, kPaper, 0.55)
                                                                            : mix(kPink, kPaper, 0.5)));
            canvas.strokePath(card, 1.6, colour(kInk), true);
        }
}

} // namespace

IndexedImage drawBanner(const ArtSources& art) {
    Canvas canvas(kBannerWidth, kBannerHeight, colour(kGrey));
    drawFan(canvas, 70, 62);
    StrokeFont::Style big;
    big.size = 52;
    big.pen = 10;
    big.spacing = 0.1;
    big.slant = 0.1;
    const double x = 160, baseline = 60;
    art.lettering.draw(canvas, "Kavro", x + 4, baseline + 4, big, colour(kBlue));
    art.lettering.draw(canvas, "Kavro", x, baseline, big, colour(kInk));
    StrokeFont::Style inner = big;
    inner.pen = 4;
    art.lettering.draw(canvas, "Kavro", x, baseline, inner, colour(kPink));
    StrokeFont::Style small;
    small.size = 17;
    small.pen = 2.6;
    small.spacing = 0.12;
    art.lettering.draw(canvas, "A patience game", x + 6, 86, small, colour(kInk));
    drawPyramid(canvas, 440, 14);
    return canvas.quantized(picturePalette());
}

} // namespace kavro::artgen
