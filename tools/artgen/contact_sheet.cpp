/*
 * Composes the generated pictures into one RGB image and writes it as a PNG. Pictures arrive as
 * palette indexes, and Sheet turns them into colours as they are placed, so pictures with
 * different palettes can share the sheet. Placement is in unscaled pixels and later pictures
 * overwrite earlier ones; enlargement happens only on writing.
 */
#include "contact_sheet.h"

#include <stdexcept>
#include <vector>

#include "card_art.h"
#include "icon_art.h"
#include "picture_art.h"
#include "png_file.h"

namespace kavro::artgen {
namespace {

class Sheet {
public:
    Sheet(int width, int height) : width_(width), height_(height), rgb_(size_t(width) * size_t(height), kTable) {}

    // mask, when given, is ANDed under the picture as the game's SRCAND draw does.
    void place(const IndexedImage& image, const Palette& palette, int x, int y, Rgb under = {255, 255, 255},
               const std::vector<bool>* opaque = nullptr) {
        for (int row = 0; row < image.height(); ++row)
            for (int col = 0; col < image.width(); ++col) {
                const int px = x + col, py = y + row;
                if (px < 0 || py < 0 || px >= width_ || py >= height_) continue;
                // Pixels outside the mask keep what was placed before, so a background must go
                // down first.
                if (opaque && !(*opaque)[size_t(row) * size_t(image.width()) + size_t(col)]) continue;
                // The AND keeps colours unchanged under white; under 192 grey, white turns to 192
                // and black stays black.
                const Rgb c = palette[image.at(col, row)];
                rgb_[size_t(py) * size_t(width_) + size_t(px)] =
                    Rgb{uint8_t(c.r & under.r), uint8_t(c.g & under.g), uint8_t(c.b & under.b)};
            }
    }

    void write(const std::string& path, int scale) const {
        const int w = width_ * scale, h = height_ * scale;
        std::vector<uint8_t> rgba;
        rgba.reserve(size_t(w) * size_t(h) * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Integer division repeats source pixels without smoothing: at scale 2, output
                // columns 0 and 1 both read column 0. Scale must not be zero.
                const Rgb c = rgb_[size_t(y / scale) * size_t(width_) + size_t(x / scale)];
                rgba.insert(rgba.end(), {c.r, c.g, c.b, 255});
            }
        writePng(path, w, h, rgba);
    }

private:
    static constexpr Rgb kTable{192, 192, 192};
    int width_, height_;
    std::vector<Rgb> rgb_;
};

constexpr int kGap = 6;

} // namespace

void writeContactSheet(const ArtSources& art, const std::string& path, int scale) {
    const PixelMapBook& book = art.maps;
    if (scale < 1 || scale > 16) throw std::invalid_argument("scale must lie in 1..16");
    // A pitch is one card plus one gap, so the width is 6 + 13 * 55 = 721 pixels before scaling.
    const int pitchX = kCardWidth + kGap, pitchY = kCardHeight + kGap;
    const int width = kGap + 13 * pitchX;
    const int picturesTop = kGap + 5 * pitchY;
    const int height = picturesTop + kBannerHeight + kGap + kTitleHeight + kGap;
    Sheet sheet(width, height);
    const Palette& base = standardPalette();
    for (int id = 0; id < 52; ++id)
        sheet.place(drawCardFace(book, id), base, kGap + (id % 13) * pitchX, kGap + (id / 13) * pitchY);
    // The last row: the back, then the court cards and a few others as marked playable cards look.
    const int lastRow = kGap + 4 * pitchY;
    sheet.place(drawCardBack(book), base, kGap, lastRow);
    // Card ids: the four aces, the tens of spades and hearts, the jacks of spades and hearts, the
    // queen of diamonds and the king of clubs. They fill columns 1 to 10, between the back and the
    // icons.
    const int shaded[] = {0, 13, 26, 39, 9, 22, 10, 23, 37, 51};
    for (int i = 0; i < 10; ++i)
        sheet.place(drawCardFace(book, shaded[i]), base, kGap + (i + 1) * pitchX, lastRow, Rgb{192, 192, 192});
    const IconArt icon = drawIcon(book);
    sheet.place(icon.image, base, kGap + 11 * pitchX, lastRow, Rgb{255, 255, 255}, &icon.opaque);
    // The icon is shown twice, first on the table's grey and then on this white square, so its
    // transparent parts can be judged on both.
    sheet.place(IndexedImage(32, 32, White), base, kGap + 12 * pitchX, lastRow);
    sheet.place(icon.image, base, kGap + 12 * pitchX, lastRow, Rgb{255, 255, 255}, &icon.opaque);
    // The banner and title hold indexes into this palette; reading them through the base one would
    // give wrong colours.
    const Palette& pictures = picturePalette();
    sheet.place(drawBanner(art), pictures, kGap, picturesTop);
    sheet.place(drawTitle(art), pictures, kGap, picturesTop + kBannerHeight + kGap);
    sheet.write(path, scale);
}

} // namespace kavro::artgen
