// The exact solver: the best final score any line of play reaches from a position, and
// one line that reaches it.
//
// The score comes from the forward pass (forward_pass.h). The line comes from a
// depth-first branch and bound over every line, started knowing the score and stopped at
// the first line that reaches it. On its own, with no score known, the same search finds
// the best score too: the tests hold the two methods to each other. It is exact because
// it skips only what cannot beat the best end found so far, for one of two reasons:
// - no line ends better than clearing the pyramid with the stock as it is now, so a
//   position with s stock cards left cannot beat a score of -s or lower;
// - more stock never hurts: from the same cards and waste, whatever a line does with s
//   stock cards it can do with more, drawing the extra cards straight past. So once a
//   pyramid shape with a waste rank has been searched in full with s stock cards, the
//   same with s or fewer holds nothing better either.
// The second keeps one small number per shape and waste rank, the search's whole memory.
//
// The rules it follows are the game's: a draw turns the top stock card onto the waste
// while the stock holds cards and the pyramid does not lie cleared; a play moves an
// uncovered pyramid card one rank from the waste card's (Ace and King neighbours) onto
// the waste. The game ends when the pyramid is cleared, scoring minus the stock left, or
// when the stock is empty and nothing is playable, scoring the pyramid cards left. Lower
// is better.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "solver/cards.h"
#include "solver/forward_pass.h"
#include "solver/position.h"
#include "solver/shapes.h"

namespace kavro::solver {

struct Move {
    bool draw = false;                                 // a stock draw, else a pyramid play
    int position = 0;                                  // the deck position of the card that goes onto the waste
    int slot() const { return position - kStockSize; } // a play's pyramid slot

    bool operator==(const Move&) const = default;
};

struct Solution {
    int best = 0;                                // the final score of a best line
    std::vector<Move> moves;                     // one best line, to the end of the game (empty when it has ended)
    bool clearable() const { return best <= 0; } // a cleared pyramid scores 0 or less, any other end more
};

// Whether the game's rules can reach `position` in a game dealt as `deck`: the cards left
// form a shape play can leave, and the waste card is the card last drawn or one played.
bool isReachable(const Position& position);

// The final score when the game has ended at `position`, none while it goes on.
std::optional<int> finalScore(const DeckOrder& deck, const Position& position);

// The moves the rules allow at `position`, in the order the solver tries them.
std::vector<Move> legalMoves(const DeckOrder& deck, const Position& position);

// The position after `move`, which must be legal.
Position afterMove(const Position& position, const Move& move);

class Solver {
public:
    Solver();

    // `from` must be reachable (see isReachable); std::invalid_argument otherwise.
    // The best score and a line that reaches it.
    Solution solve(const DeckOrder& deck, const Position& from = {});
    // The best score alone, by the forward pass: several times faster than solve.
    int bestScore(const DeckOrder& deck, const Position& from = {});
    // The best score and a line by the search alone, not told the score: the second
    // method, which the tests check the first against.
    Solution searchAlone(const DeckOrder& deck, const Position& from = {});

private:
    static constexpr int kRanks = 13;
    static constexpr int kNoTarget = -kStockSize - 1; // below every score: search every line

    // The search from `from`, stopping at the first end that scores `target` or better.
    Solution search(const DeckOrder& deck, const Position& from, int target);
    void explore(int shape, int stock, int wasteRank);
    void reachEnd(int score);

    const Shapes& shapes_;
    std::array<uint8_t, kPyramidSize> pyramidRank_{};
    std::array<uint8_t, kStockSize> stockRank_{};
    std::array<uint32_t, kRanks> takenBy_{}; // for each waste rank, the slots whose cards it takes
    // For each shape and waste rank, the most stock with which it has been searched in
    // full: no line from there, nor from there with less stock, beats `best_`.
    std::vector<int8_t> searchedWithStock_;
    int best_ = 0;                                       // the best final score found so far
    std::array<Move, kStockSize + kPyramidSize> line_{}; // the moves from the start to where the search is
    int depth_ = 0;
    std::vector<Move> bestLine_; // the moves of the best end found so far
    int target_ = kNoTarget;     // the score at which the search may stop
    bool reached_ = false;       // an end scoring `target_` or better has been found
    ForwardPass pass_;
};

} // namespace kavro::solver
