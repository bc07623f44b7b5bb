// The best final score alone, in one pass over the shapes instead of a search.
//
// Shapes are numbered so that playing a card always leads to a smaller number (see
// shapes.h), so going once from the starting shape down to the cleared pyramid meets every
// shape after every shape that leads to it. For each shape and waste rank the pass keeps
// only the most stock that shape and rank can be reached with: more stock never hurts
// (see search.h), so the rest cannot end better. Within a shape the draws are a fixed
// chain, the stock cards from the most stock down, the same for every way in; a play
// hands its stock to the shape it leaves. The best score is then the best of the ends met:
// a cleared pyramid with the most stock it is reached with, or a shape whose waste rank
// plays nothing once the stock is out.
//
// It finds no line of play: Solver::solve takes the score from here and then searches for
// a line that reaches it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "solver/cards.h"
#include "solver/position.h"
#include "solver/shapes.h"

namespace kavro::solver {

class ForwardPass {
public:
    ForwardPass();

    // `from` must be reachable (see isReachable in search.h) and the game not yet over.
    int bestScore(const DeckOrder& deck, const Position& from = {});

private:
    static constexpr int kRanks = 13;
    // Ranks as 0 to 12 and a stock of s stored as s + 1, so that 0 means "not reached"
    // and a plain maximum merges two ways in; 16 of them make one vector step.
    struct alignas(16) StockByRank {
        std::array<uint8_t, 16> stock;
    };
    // A shape as the pass reads it, in half a cache line: each exposed card's slot with the
    // shape its play leaves (slot | after << 8).
    struct Step {
        uint8_t exposedCount = 0;
        uint8_t left = 0;
        std::array<uint32_t, 7> plays{};
    };

    std::vector<Step> steps_;                // by shape number
    std::vector<StockByRank> reachedByPlay_; // for each shape: the most stock a play brings it with, per waste rank
};

} // namespace kavro::solver
