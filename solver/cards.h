// Cards as the game numbers them, and the deck order of a numbered deal.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kavro::solver {

// A card's id is 13 * (suit - 1) + (rank - 1): spades, hearts, diamonds, clubs, Ace to King.
constexpr int rankOf(int id) { return id % 13 + 1; }
constexpr int suitOf(int id) { return id / 13 + 1; }

// "Seven of Hearts", "Ace of Spades".
std::string cardName(int id);

// The card id at each deck position. Positions 0 to 23 are the stock, turned from 23 down;
// 24 + pyramidSlot(row, column) is dealt to the pyramid.
using DeckOrder = std::array<uint8_t, 52>;

inline constexpr int kStockSize = 24;
inline constexpr int kPyramidSize = 28;
inline constexpr int kRows = 7;

// Slots are numbered row by row from the apex: (0,0) is 0, (1,0) 1, (1,1) 2, ... (6,6) 27.
constexpr int pyramidSlot(int row, int column) { return row * (row + 1) / 2 + column; }
constexpr int slotRow(int slot) {
    int row = 0;
    while (pyramidSlot(row + 1, 0) <= slot) ++row;
    return row;
}
constexpr int slotColumn(int slot) { return slot - pyramidSlot(slotRow(slot), 0); }

// The first deal after start-up when the calendar clock reads `second`: the pack in its
// fixed order (id k at position k), shuffled once with the second as the seed.
DeckOrder dealOfSecond(uint32_t second);

// How many different deals the seconds give: 2^31, not 2^32. The generator's state moves on
// by a multiplication and an addition modulo 2^32, where each bit of the result depends
// only on the bits at and below it; the values drawn are bits 16 to 30, so bit 31 of the
// seed never reaches them. Seconds s and s + 2^31 deal the same cards.
inline constexpr uint64_t kDistinctDeals = uint64_t{1} << 31;
constexpr uint32_t distinctDeal(uint32_t second) { return second & static_cast<uint32_t>(kDistinctDeals - 1); }

} // namespace kavro::solver
