// The two ways to the best score held to each other: the forward pass over the shapes
// (what solve and every study use) and the depth-first search alone, which is not told the
// score. The plain reference of reference_search_test.cpp vouches for the search on
// positions small enough for it; here the two meet on whole deals across the range of
// seconds, the rarest scores among them, and on games in progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "solver/cards.h"
#include "solver/search.h"

using namespace kavro::solver;

namespace {

// The line must be legal move by move and end the game with the score claimed.
void expectLineReaches(const DeckOrder& deck, Position at, const Solution& solution) {
    for (const Move& move : solution.moves) {
        ASSERT_FALSE(finalScore(deck, at)) << "the line goes on after the game has ended";
        std::vector<Move> legal = legalMoves(deck, at);
        ASSERT_NE(std::find(legal.begin(), legal.end(), move), legal.end()) << "an illegal move";
        at = afterMove(at, move);
    }
    std::optional<int> end = finalScore(deck, at);
    ASSERT_TRUE(end) << "the line stops before the game ends";
    EXPECT_EQ(*end, solution.best);
}

void expectAgreement(Solver& solver, const DeckOrder& deck, const Position& from) {
    int searched = solver.searchAlone(deck, from).best;
    ASSERT_EQ(solver.bestScore(deck, from), searched);
    Solution solved = solver.solve(deck, from);
    ASSERT_EQ(solved.best, searched);
    expectLineReaches(deck, from, solved);
}

// The lowest and the highest best scores of all the distinct deals, as the atlas has them:
// -21 (three deals) and 28 (two, where no card ever plays); and some of their neighbours
// in rarity.
struct Extreme {
    uint32_t second;
    int best;
};
const Extreme kExtremes[] = {
    {812832977, -21}, {770730733, 28}, {14267448, -20}, {40835333, -20},
    {10231195, -19},  {169032, 26},    {59010303, 27},  {89533672, 27},
};

TEST(BestScoreMethods, AgreeOnDealsAcrossTheRangeAndTheExtremes) {
    Solver solver;
    for (const Extreme& extreme : kExtremes) {
        SCOPED_TRACE("second " + std::to_string(extreme.second));
        DeckOrder deck = dealOfSecond(extreme.second);
        EXPECT_EQ(solver.bestScore(deck), extreme.best);
        expectAgreement(solver, deck, Position{});
    }
    std::mt19937 random(25);
    int lowest = 0, highest = 0;
    for (int k = 0; k < 3000; ++k) {
        uint32_t second = static_cast<uint32_t>(random());
        SCOPED_TRACE("second " + std::to_string(second));
        DeckOrder deck = dealOfSecond(second);
        expectAgreement(solver, deck, Position{});
        int best = solver.bestScore(deck);
        lowest = std::min(lowest, best);
        highest = std::max(highest, best);
    }
    // Both kinds of end, well spread, or the sample tests little.
    EXPECT_LE(lowest, -8);
    EXPECT_GE(highest, 12);
}

// Games in progress, as --state gives them: a best line followed some way, then now and
// then a move of its own, so that positions off the best lines come in too.
TEST(BestScoreMethods, AgreeOnGamesInProgress) {
    std::mt19937 random(2025);
    Solver solver;
    for (uint32_t second = 1800000000; second < 1800000300; ++second) {
        DeckOrder deck = dealOfSecond(second);
        Solution line = solver.solve(deck);
        Position at;
        size_t steps = random() % (line.moves.size() + 1);
        for (size_t step = 0; step < steps; ++step) at = afterMove(at, line.moves[step]);
        for (int wander = static_cast<int>(random() % 4); wander > 0 && !finalScore(deck, at); --wander) {
            std::vector<Move> moves = legalMoves(deck, at);
            at = afterMove(at, moves[random() % moves.size()]);
        }
        SCOPED_TRACE("second " + std::to_string(second) + ", pyramid " + std::to_string(at.pyramid) + ", stock " +
                     std::to_string(at.stock) + ", waste at " + std::to_string(at.waste));
        expectAgreement(solver, deck, at);
    }
}

} // namespace
