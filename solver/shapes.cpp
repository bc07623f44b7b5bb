/*
 * Finds every set of cards that play can leave and numbers the sets by their place in ascending
 * bit-mask order. The constructor spreads out from the full pyramid using the exposure test, sorts
 * what it found, then links each shape to those one play away. Lookups by mask depend on that
 * sorted order.
 */
#include "solver/shapes.h"

#include <algorithm>
#include <bit>
#include <unordered_set>

#include "solver/cards.h"
#include "solver/position.h"

namespace kavro::solver {

bool isExposed(uint32_t cards, int slot) {
    if (!(cards >> slot & 1)) return false;
    int row = slotRow(slot);
    // The bottom row has to return here, since there is no row below from which to build a
    // covering mask.
    if (row == kRows - 1) return true;
    int column = slotColumn(slot);
    uint32_t covering = 1u << pyramidSlot(row + 1, column) | 1u << pyramidSlot(row + 1, column + 1);
    return (cards & covering) == 0;
}

uint32_t coneAbove(int slot) {
    static const std::array<uint32_t, kPyramidSize> cones = [] {
        std::array<uint32_t, kPyramidSize> cone{};
        // Going from the top row down means both cones above are ready when needed. OR merges what
        // they share: row 2, column 1 gets itself, two cards above and the apex once, four bits.
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column <= row; ++column) {
                uint32_t mine = 1u << pyramidSlot(row, column);
                if (row > 0 && column > 0) mine |= cone[pyramidSlot(row - 1, column - 1)];
                if (row > 0 && column < row) mine |= cone[pyramidSlot(row - 1, column)];
                cone[pyramidSlot(row, column)] = mine;
            }
        return cone;
    }();
    return cones[slot];
}

Shapes::Shapes() {
    // Every shape is reached from the full pyramid by playing exposed cards one at a time.
    std::vector<uint32_t> found{kFullPyramid};
    std::unordered_set<uint32_t> seen{kFullPyramid};
    // `found` grows while it is walked, so it is indexed: push_back may invalidate iterators.
    for (size_t next = 0; next < found.size(); ++next) {
        uint32_t cards = found[next];
        for (int slot = 0; slot < kPyramidSize; ++slot) {
            uint32_t left = cards & ~(1u << slot);
            if (isExposed(cards, slot) && seen.insert(left).second) found.push_back(left);
        }
    }
    std::sort(found.begin(), found.end());
    shapes_.resize(found.size());
    // All masks must be in place, in order, before the next loop calls indexOf.
    for (size_t i = 0; i < found.size(); ++i) shapes_[i].cards = found[i];
    for (Shape& shape : shapes_) {
        shape.left = static_cast<uint8_t>(std::popcount(shape.cards));
        for (int slot = kPyramidSize - 1; slot >= 0; --slot) {
            if (!isExposed(shape.cards, slot)) continue;
            shape.exposedCards |= 1u << slot;
            shape.exposedAt[slot] = shape.exposedCount;
            shape.exposed[shape.exposedCount] = static_cast<uint8_t>(slot);
            // Never -1: playing an exposed card leaves a set the search above has already found.
            shape.after[shape.exposedCount] = static_cast<uint16_t>(indexOf(shape.cards & ~(1u << slot)));
            ++shape.exposedCount;
        }
    }
}

const Shapes& Shapes::all() {
    static const Shapes shapes;
    return shapes;
}

int Shapes::indexOf(uint32_t cards) const {
    auto at = std::lower_bound(shapes_.begin(), shapes_.end(), cards,
                               [](const Shape& shape, uint32_t wanted) { return shape.cards < wanted; });
    // lower_bound stops at the first mask not below the wanted one, which may be a different
    // shape.
    if (at == shapes_.end() || at->cards != cards) return -1;
    return static_cast<int>(at - shapes_.begin());
}

} // namespace kavro::solver
