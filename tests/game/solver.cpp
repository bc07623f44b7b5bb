#include "solver.h"

#include <cstdint>
#include <unordered_set>

#include "game/deck.h"
#include "game/table.h"
#include "support/rules.h"

namespace gametest {

// Overwrites the game's global deck. The seed must be set before the mix, or the order would not
// depend on `epoch`.
std::vector<int> dealtDeck(unsigned epoch) {
    for (int k = 0; k < 52; k++) deck[k] = Card{k, k % 13 + 1, k / 13 + 1, 0, nullptr};
    seedRandom(epoch);
    mixDeck();
    std::vector<int> ids;
    for (const Card& card : deck) ids.push_back(card.id);
    return ids;
}

namespace {

using support::ranksAdjacent;
using support::slotIndex;

// The rules are the tests' own (support/rules.h); the search keeps the pyramid as a bit
// mask only to remember the positions it has been through.
struct Search {
    std::vector<int> ids; // card ids by deck position
    Goal goal;
    std::unordered_set<uint64_t> seen;
    std::vector<Move> path;
    // Uncleared positions visited before the search gives up, so an empty answer does not prove
    // that no solution exists.
    long budget = 3000000;
    bool stockRanOutPlayable = false;

    bool uncovered(uint32_t mask, int row, int column) const {
        if (!(mask & (1u << slotIndex(row, column)))) return false;
        if (row == 6) return true;
        return !(mask & (1u << slotIndex(row + 1, column))) && !(mask & (1u << slotIndex(row + 1, column + 1)));
    }

    bool anyPlayable(uint32_t mask, int waste) const {
        for (int row = 0; row < 7; row++)
            for (int column = 0; column <= row; column++)
                if (uncovered(mask, row, column) && ranksAdjacent(ids[waste], ids[24 + slotIndex(row, column)]))
                    return true;
        return false;
    }

    // waste is a deck position, 52 for none; `ranOut` tells whether the last draw left a card playable.
    bool step(uint32_t mask, int stock, int waste, bool ranOut) {
        if (mask == 0) {
            if (goal == Goal::ClearWithStockLeft) return stock > 0;
            if (goal == Goal::ClearWithStockEmpty) return stock == 0;
            if (goal == Goal::BlockedByPlay) return false;
            return ranOut;
        }
        if (--budget < 0) return false;
        uint64_t key = mask | (uint64_t)stock << 28 | (uint64_t)waste << 33 | (uint64_t)ranOut << 40;
        if (!seen.insert(key).second) return false;
        // A game that is blocked has ended: nothing more may follow.
        if (stock == 0 && waste != 52 && !anyPlayable(mask, waste))
            return goal == Goal::BlockedByPlay && !path.back().draw;
        if (waste != 52) {
            for (int row = 6; row >= 0; row--) {
                for (int column = row; column >= 0; column--) {
                    int position = 24 + slotIndex(row, column);
                    if (!uncovered(mask, row, column) || !ranksAdjacent(ids[waste], ids[position])) continue;
                    path.push_back(Move{false, row, column});
                    if (step(mask & ~(1u << slotIndex(row, column)), stock, position, ranOut)) return true;
                    path.pop_back();
                }
            }
        }
        if (stock > 0) {
            int drawn = stock - 1;
            bool leftPlayable = drawn == 0 && anyPlayable(mask, drawn);
            path.push_back(Move{true});
            if (step(mask, stock - 1, drawn, ranOut || leftPlayable)) return true;
            path.pop_back();
        }
        return false;
    }
};

} // namespace

std::vector<Move> solve(const std::vector<int>& deckIds, Goal goal) {
    Search search;
    search.ids = deckIds;
    search.goal = goal;
    if (search.step((1u << 28) - 1, 24, 52, false)) return search.path;
    return {};
}

std::string clickOnSlot(int row, int column) {
    // Inside the card's top 20 pixels, which no other card of the pyramid covers.
    return "click " + std::to_string(slotLeft(row, column) + 24) + " " + std::to_string(slotTop(row) + 10) + "\n";
}

std::string clickOnStock() {
    return "click " + std::to_string(stockViewX + 10) + " " + std::to_string(stockViewY + 10) + "\n";
}

std::string movesScript(const std::vector<Move>& moves) {
    std::string script;
    for (const Move& move : moves) script += move.draw ? clickOnStock() : clickOnSlot(move.row, move.column);
    return script;
}

} // namespace gametest
