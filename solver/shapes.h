// The shapes play can leave of the pyramid. A card goes only once both cards lying on it
// have gone, so the cards left always form an order ideal of the pyramid: 1,430 of them
// (the ninth Catalan number) out of 2^28 sets. Numbering them makes the solver's memory
// of positions a dense table.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace kavro::solver {

struct Shape {
    uint32_t cards = 0;        // bit pyramidSlot(row, column) set while that card is left
    uint32_t exposedCards = 0; // the cards with nothing lying on them, at most 7
    uint8_t left = 0;          // how many cards are left
    uint8_t exposedCount = 0;
    std::array<uint8_t, 7> exposed{};    // the exposed cards' slots, bottom row first
    std::array<uint16_t, 7> after{};     // the shape each leaves when it is played
    std::array<uint8_t, 28> exposedAt{}; // where an exposed slot stands in `exposed`
    // The shape that playing the exposed card in `slot` leaves.
    int afterPlaying(int slot) const { return after[exposedAt[slot]]; }
};

class Shapes {
public:
    static const Shapes& all(); // built once, on first use

    int count() const { return static_cast<int>(shapes_.size()); }
    const Shape& operator[](int index) const { return shapes_[index]; }
    // The number of the shape with these cards, -1 when play cannot leave them.
    int indexOf(uint32_t cards) const;

private:
    Shapes();
    std::vector<Shape> shapes_; // sorted by `cards`
};

// The card in `slot` and every card it lies on, up to the apex: what stays while it stays.
uint32_t coneAbove(int slot);

// Whether the card in `slot` has nothing lying on it in `cards` (the card itself present).
bool isExposed(uint32_t cards, int slot);

} // namespace kavro::solver
