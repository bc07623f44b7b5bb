#include "card_art.h"

namespace kavro::artgen {
namespace {

// The panel the stock count is written on.
constexpr int kPanelLeft = 12, kPanelTop = 23, kPanelRight = 35, kPanelBottom = 42;
constexpr int kPanelFrame = 2;
// A white line inside the black frame, as printed backs have a margin round the pattern.
constexpr int kMargin = 1;

} // namespace

IndexedImage drawCardBack(const PixelMapBook& book) {
    IndexedImage card = blankCard();
    const int x0 = 1 + kMargin, y0 = 1 + kMargin;
    const int x1 = kCardWidth - 2 - kMargin, y1 = kCardHeight - 2 - kMargin;
    card.fillRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1, Red);
    // The pattern tile repeats from the centre outwards, so the back looks the same either way up.
    const PixelMap& tile = book.get("back_tile");
    const Ink ink = baseInk();
    const int cx = kCardWidth / 2 - tile.width / 2, cy = kCardHeight / 2 - tile.height / 2;
    for (int ty = cy - 20 * tile.height; ty <= y1; ty += tile.height)
        for (int tx = cx - 20 * tile.width; tx <= x1; tx += tile.width)
            for (int row = 0; row < tile.height; ++row)
                for (int col = 0; col < tile.width; ++col) {
                    const int x = tx + col, y = ty + row;
                    const auto colour = ink[size_t(tile.at(col, row))];
                    if (colour && x >= x0 && x <= x1 && y >= y0 && y <= y1) card.set(x, y, *colour);
                }
    card.fillRect(kPanelLeft, kPanelTop, kPanelRight - kPanelLeft + 1, kPanelBottom - kPanelTop + 1, Black);
    card.fillRect(kPanelLeft + kPanelFrame, kPanelTop + kPanelFrame, kPanelRight - kPanelLeft + 1 - 2 * kPanelFrame,
                  kPanelBottom - kPanelTop + 1 - 2 * kPanelFrame, White);
    return card;
}

} // namespace kavro::artgen
