// A small exhaustive search over the rules, to find deals with a known course for the
// scripted games: which epoch gives a pyramid that can be cleared, and how.
#pragma once

#include <string>
#include <vector>

namespace gametest {

// The deck order the program deals at start-up when its clock reads `epoch`: the
// sorted pack shuffled once with that seed, by the game's own shuffle procedures.
std::vector<int> dealtDeck(unsigned epoch);

struct Move {
    bool draw; // a stock draw, else a pyramid play of (row, column)
    int row = -1;
    int column = -1;
};

enum class Goal {
    ClearWithStockLeft,  // the pyramid cleared while the stock still holds cards
    ClearWithStockEmpty, // the pyramid cleared by a play made after the last draw
    StockOutThenClear,   // the last draw leaves a card playable, and the pyramid is then cleared
    BlockedByPlay,       // after the last draw, a play leaves cards in the pyramid and none playable
};

// A sequence of moves reaching the goal from the deal of `deckIds` (ids by position),
// or an empty vector when the search finds none within its budget.
std::vector<Move> solve(const std::vector<int>& deckIds, Goal goal);

// Script lines for the moves: clicks on the stock or on the played card.
std::string movesScript(const std::vector<Move>& moves);
std::string clickOnSlot(int row, int column);
std::string clickOnStock();

} // namespace gametest
