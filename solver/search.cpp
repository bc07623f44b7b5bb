#include "solver/search.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace kavro::solver {

bool isReachable(const Position& position) {
    if (position.stock < 0 || position.stock > kStockSize) return false;
    if ((position.pyramid & ~kFullPyramid) != 0 || Shapes::all().indexOf(position.pyramid) < 0) return false;
    if (position.stock == kStockSize) return position.waste == -1 && position.pyramid == kFullPyramid;
    // The waste card is the one drawn last, or a pyramid card played since; once the
    // pyramid is cleared the stock turns no more, so then it is the card that cleared it.
    if (position.waste == position.stock) return position.pyramid != 0;
    int slot = position.waste - kStockSize;
    return slot >= 0 && slot < kPyramidSize && !(position.pyramid >> slot & 1);
}

std::vector<Move> legalMoves(const DeckOrder& deck, const Position& position) {
    std::vector<Move> moves;
    if (position.pyramid == 0) return moves;
    if (position.waste >= 0) {
        const Shape& shape = Shapes::all()[Shapes::all().indexOf(position.pyramid)];
        int wasteRank = rankOf(deck[position.waste]);
        for (int i = 0; i < shape.exposedCount; ++i) {
            int played = kStockSize + shape.exposed[i];
            if (ranksAdjacent(wasteRank, rankOf(deck[played]))) moves.push_back(Move{false, played});
        }
    }
    if (position.stock > 0) moves.push_back(Move{true, position.stock - 1});
    return moves;
}

std::optional<int> finalScore(const DeckOrder& deck, const Position& position) {
    if (position.pyramid == 0) return -position.stock;
    if (position.stock == 0 && legalMoves(deck, position).empty()) return std::popcount(position.pyramid);
    return std::nullopt;
}

Position afterMove(const Position& position, const Move& move) {
    Position next = position;
    if (move.draw) {
        next.stock = position.stock - 1;
    } else {
        next.pyramid &= ~(1u << move.slot());
    }
    next.waste = move.position;
    return next;
}

Solver::Solver() : shapes_(Shapes::all()), searchedWithStock_(static_cast<size_t>(Shapes::all().count()) * kRanks) {}

void Solver::reachEnd(int score) {
    if (score >= best_) return;
    best_ = score;
    bestLine_.assign(line_.begin(), line_.begin() + depth_);
    reached_ = score <= target_;
}

// `shape` holds cards, the waste a card, and the position may still beat the best end.
void Solver::explore(int shapeIndex, int stock, int wasteRank) {
    int8_t& searched = searchedWithStock_[static_cast<size_t>(shapeIndex) * kRanks + (wasteRank - 1)];
    if (stock <= searched) return;
    const Shape& shape = shapes_[shapeIndex];
    const uint32_t playable = shape.exposedCards & takenBy_[wasteRank - 1];
    for (uint32_t left = playable; left != 0;) { // bottom row first: those plays uncover the most
        int slot = 31 - std::countl_zero(left);
        left &= ~(1u << slot);
        int after = shape.afterPlaying(slot);
        line_[depth_++] = Move{false, kStockSize + slot};
        if (shapes_[after].left == 0) reachEnd(-stock); // the pyramid is cleared: the game ends at once
        else explore(after, stock, pyramidRank_[slot]);
        --depth_;
        if (reached_) return;       // the line asked for: the search unwinds at once
        if (-stock >= best_) break; // nothing from here can beat that any more
    }
    if (stock > 0) {
        if (-(stock - 1) < best_) {
            line_[depth_++] = Move{true, stock - 1};
            explore(shapeIndex, stock - 1, stockRank_[stock - 1]);
            --depth_;
            if (reached_) return;
        }
    } else if (playable == 0) {
        reachEnd(shape.left); // stock empty and nothing playable: the game is over
    }
    searched = static_cast<int8_t>(std::max<int>(searched, stock));
}

int Solver::bestScore(const DeckOrder& deck, const Position& from) {
    if (!isReachable(from)) throw std::invalid_argument("a position the rules cannot reach");
    if (std::optional<int> ended = finalScore(deck, from)) return *ended;
    return pass_.bestScore(deck, from);
}

Solution Solver::solve(const DeckOrder& deck, const Position& from) {
    Solution solution = search(deck, from, bestScore(deck, from));
    // A score no line reaches would be the pass's fault: the search alone still answers truly.
    if (!reached_ && !finalScore(deck, from)) solution = search(deck, from, kNoTarget);
    return solution;
}

Solution Solver::searchAlone(const DeckOrder& deck, const Position& from) {
    if (!isReachable(from)) throw std::invalid_argument("a position the rules cannot reach");
    return search(deck, from, kNoTarget);
}

Solution Solver::search(const DeckOrder& deck, const Position& from, int target) {
    Solution solution;
    if (std::optional<int> ended = finalScore(deck, from)) {
        solution.best = *ended;
        return solution;
    }
    Position start = from;
    depth_ = 0;
    if (start.waste < 0) { // before the first draw nothing can be played
        line_[depth_++] = Move{true, start.stock - 1};
        start = afterMove(start, line_[0]);
    }
    takenBy_.fill(0);
    for (int slot = 0; slot < kPyramidSize; ++slot) {
        int rank = rankOf(deck[kStockSize + slot]);
        pyramidRank_[slot] = static_cast<uint8_t>(rank);
        for (int waste = 1; waste <= kRanks; ++waste)
            if (ranksAdjacent(waste, rank)) takenBy_[waste - 1] |= 1u << slot;
    }
    for (int position = 0; position < kStockSize; ++position)
        stockRank_[position] = static_cast<uint8_t>(rankOf(deck[position]));
    std::fill(searchedWithStock_.begin(), searchedWithStock_.end(), int8_t{-1});
    bestLine_.clear();
    // Told the score, the search looks only for ends that reach it.
    best_ = target == kNoTarget ? kPyramidSize + 1 : target + 1;
    target_ = target;
    reached_ = false;

    explore(shapes_.indexOf(start.pyramid), start.stock, rankOf(deck[start.waste]));
    solution.best = best_;
    solution.moves = bestLine_;
    return solution;
}

} // namespace kavro::solver
