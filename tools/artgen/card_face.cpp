#include "card_art.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace kavro::artgen {
namespace {

const char* const kSuitNames[4] = {"spades", "hearts", "diamonds", "clubs"};
const char* const kRankNames[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

bool isRed(int suit) { return suit == 2 || suit == 3; }

// '#' in the card maps is the suit's ink.
Ink suitInk(int suit) {
    Ink ink = baseInk();
    ink['#'] = isRed(suit) ? Red : Black;
    return ink;
}

// Draws the map with its top-left corner at (x, y) and again turned half a turn about the
// card's centre, the way the lower half of a card repeats the upper half.
void drawTwice(IndexedImage& card, const PixelMap& map, int x, int y, const Ink& ink) {
    drawMap(card, map, x, y, ink);
    drawMap(card, map, kCardWidth - x - map.width, kCardHeight - y - map.height, ink, true);
}

// The index: rank over a small pip, centred on one column near the top-left corner.
constexpr int kIndexCentreX = 4;
constexpr int kIndexTop = 3;
constexpr int kIndexGap = 2;

void drawIndex(IndexedImage& card, const PixelMapBook& book, int suit, int rank) {
    const Ink ink = suitInk(suit);
    const PixelMap& glyph = book.get(std::string("rank_") + kRankNames[rank - 1]);
    const PixelMap& pip = book.get(std::string("index_") + kSuitNames[suit - 1]);
    drawTwice(card, glyph, kIndexCentreX - (glyph.width - 1) / 2, kIndexTop, ink);
    drawTwice(card, pip, kIndexCentreX - pip.width / 2, kIndexTop + glyph.height + kIndexGap, ink);
}

// Pip places of the number cards, by centre. Pips marked twice appear again turned about the
// card's centre; the others (the middle row, and the 7's extra pip) appear once, upright.
struct PipPlace {
    int x, y;
    bool twice;
};

constexpr int kLeft = 15, kMiddle = 24, kRight = 33;
constexpr int kRow1 = 9, kRow2 = 25, kCentre = 33;
constexpr int kSevenEight = 21; // between the top row and the centre
constexpr int kTen = 17;        // between the top two rows

std::vector<PipPlace> pipPlaces(int rank) {
    switch (rank) {
    case 2:
        return {{kMiddle, kRow1, true}};
    case 3:
        return {{kMiddle, kRow1, true}, {kMiddle, kCentre, false}};
    case 4:
        return {{kLeft, kRow1, true}, {kRight, kRow1, true}};
    case 5:
        return {{kLeft, kRow1, true}, {kRight, kRow1, true}, {kMiddle, kCentre, false}};
    case 6:
        return {{kLeft, kRow1, true}, {kRight, kRow1, true}, {kLeft, kCentre, false}, {kRight, kCentre, false}};
    case 7:
        return {{kLeft, kRow1, true},
                {kRight, kRow1, true},
                {kLeft, kCentre, false},
                {kRight, kCentre, false},
                {kMiddle, kSevenEight, false}};
    case 8:
        return {{kLeft, kRow1, true},
                {kRight, kRow1, true},
                {kLeft, kCentre, false},
                {kRight, kCentre, false},
                {kMiddle, kSevenEight, true}};
    case 9:
        return {{kLeft, kRow1, true},
                {kRight, kRow1, true},
                {kLeft, kRow2, true},
                {kRight, kRow2, true},
                {kMiddle, kCentre, false}};
    case 10:
        return {{kLeft, kRow1, true},
                {kRight, kRow1, true},
                {kLeft, kRow2, true},
                {kRight, kRow2, true},
                {kMiddle, kTen, true}};
    default:
        return {};
    }
}

void drawPips(IndexedImage& card, const PixelMapBook& book, int suit, int rank) {
    const PixelMap& pip = book.get(std::string("pip_") + kSuitNames[suit - 1]);
    const Ink ink = suitInk(suit);
    for (PipPlace p : pipPlaces(rank)) {
        const int x = p.x - pip.width / 2, y = p.y - pip.height / 2;
        if (p.twice) drawTwice(card, pip, x, y, ink);
        else drawMap(card, pip, x, y, ink);
    }
}

void drawAce(IndexedImage& card, const PixelMapBook& book, int suit) {
    const PixelMap& pip = book.get(std::string("ace_") + kSuitNames[suit - 1]);
    drawMap(card, pip, (kCardWidth - pip.width) / 2, (kCardHeight - pip.height) / 2, suitInk(suit));
}

// Court cards: a framed picture, its upper half drawn from a map and the lower half the same
// turned about the centre, with the suit's pip where the map puts an '@'. The four suits
// share a figure unless one has a map of its own; they tell apart by the garments' colours
// ('r' and 'b' in the maps change places on the black suits) and by the way the figure faces.
constexpr int kCourtLeft = 8, kCourtTop = 3;

Ink courtInk(int suit) {
    Ink ink = suitInk(suit);
    ink['@'] = std::nullopt;
    ink['r'] = isRed(suit) ? Red : Blue;
    ink['b'] = isRed(suit) ? Blue : Red;
    return ink;
}

bool facesLeft(int suit) { return suit == 3 || suit == 4; }

PixelMap mirrored(const PixelMap& map) {
    PixelMap out = map;
    for (std::string& row : out.rows) row.assign(row.rbegin(), row.rend());
    return out;
}

void drawCourt(IndexedImage& card, const PixelMapBook& book, int suit, int rank) {
    const int right = kCardWidth - 1 - kCourtLeft, bottom = kCardHeight - 1 - kCourtTop;
    for (int x = kCourtLeft; x <= right; ++x) {
        card.set(x, kCourtTop, Black);
        card.set(x, bottom, Black);
    }
    for (int y = kCourtTop; y <= bottom; ++y) {
        card.set(kCourtLeft, y, Black);
        card.set(right, y, Black);
    }
    const std::string name = std::string("court_") + kRankNames[rank - 1];
    const std::string own = name + "_" + kSuitNames[suit - 1];
    const bool suitOwn = book.has(own);
    PixelMap half = book.get(suitOwn ? own : name);
    if (!suitOwn && facesLeft(suit)) half = mirrored(half);
    const int x = kCourtLeft + 1, y = kCourtTop + 1;
    drawTwice(card, half, x, y, courtInk(suit));
    // The pip keeps to the side of its '@' mark, whichever way the figure faces.
    const PixelMap& pip = book.get(std::string("index_") + kSuitNames[suit - 1]);
    const bool flipped = !suitOwn && facesLeft(suit);
    for (int row = 0; row < half.height; ++row)
        for (int col = 0; col < half.width; ++col)
            if (half.at(col, row) == '@')
                drawTwice(card, pip, x + (flipped ? col - pip.width + 1 : col), y + row, suitInk(suit));
}

} // namespace

IndexedImage blankCard() {
    IndexedImage card(kCardWidth, kCardHeight, White);
    for (int x = 0; x < kCardWidth; ++x) {
        card.set(x, 0, Black);
        card.set(x, kCardHeight - 1, Black);
    }
    for (int y = 0; y < kCardHeight; ++y) {
        card.set(0, y, Black);
        card.set(kCardWidth - 1, y, Black);
    }
    for (int x : {0, kCardWidth - 1})
        for (int y : {0, kCardHeight - 1}) card.set(x, y, White);
    return card;
}

IndexedImage drawCardFace(const PixelMapBook& book, int id) {
    if (id < 0 || id > 51) throw std::out_of_range("card id");
    const int suit = id / 13 + 1, rank = id % 13 + 1;
    IndexedImage card = blankCard();
    if (rank == 1) drawAce(card, book, suit);
    else if (rank <= 10) drawPips(card, book, suit, rank);
    else drawCourt(card, book, suit, rank);
    drawIndex(card, book, suit, rank);
    return card;
}

} // namespace kavro::artgen
