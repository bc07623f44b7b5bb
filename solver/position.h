// A moment of a game, as compact as the rules allow: which pyramid cards are left, how
// many stock cards, and which card is on the waste.
#pragma once

#include <cstdint>

#include "solver/cards.h"

namespace kavro::solver {

inline constexpr uint32_t kFullPyramid = (1u << kPyramidSize) - 1;

struct Position {
    uint32_t pyramid = kFullPyramid; // bit pyramidSlot(row, column) set while that slot holds its card
    int stock = kStockSize;          // stock cards left: deck positions 0 to stock - 1
    int waste = -1;                  // deck position of the waste card; -1 until the first draw

    bool operator==(const Position&) const = default;
};

// Whether the rule lets a card of rank `played` go onto a waste card of rank `waste`:
// one apart, Ace and King counting as neighbours; suits never matter.
constexpr bool ranksAdjacent(int waste, int played) {
    int gap = waste > played ? waste - played : played - waste;
    return gap == 1 || gap == 12;
}

} // namespace kavro::solver
