// The card pictures: 52 faces and the back, 49 x 67 pixels in the 16 base colours.
#pragma once

#include "image.h"
#include "pixel_map.h"

namespace kavro::artgen {

constexpr int kCardWidth = 49;
constexpr int kCardHeight = 67;

// id = 13 * (suit - 1) + (rank - 1); suits 1 spades, 2 hearts, 3 diamonds, 4 clubs; ranks 1 Ace to 13 King.
IndexedImage drawCardFace(const PixelMapBook& book, int id);
IndexedImage drawCardBack(const PixelMapBook& book);

// The black frame with white corners and the white inside that every card starts from.
IndexedImage blankCard();

} // namespace kavro::artgen
