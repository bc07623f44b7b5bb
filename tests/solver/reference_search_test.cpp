// The solver against a reference written as plainly as the rules read: every line of
// play tried, no memory, no pruning, so only on positions small enough for that.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <random>

#include "solver/cards.h"
#include "solver/search.h"
#include "solver/shapes.h"
#include "support/rules.h"

using namespace kavro::solver;

namespace {

// --- The rules, plainly: the tests' own model of them (support/rules.h) ----------------

// A reference position: cards by deck position, and which slots still hold their card.
struct Plain {
    DeckOrder deck{};
    support::FilledSlots filled{};
    int stock = 0;
    int waste = -1; // deck position
    bool& present(int row, int column) { return filled[support::slotIndex(row, column)]; }
};

int pyramidPosition(int row, int column) { return 24 + support::slotIndex(row, column); }

bool playable(const Plain& p, int row, int column) {
    return p.waste >= 0 && support::uncovered(p.filled, row, column) &&
           support::ranksAdjacent(p.deck[p.waste], p.deck[pyramidPosition(row, column)]);
}

int cardsLeft(const Plain& p) { return static_cast<int>(std::count(p.filled.begin(), p.filled.end(), true)); }

bool anyPlayable(const Plain& p) {
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column <= row; ++column)
            if (playable(p, row, column)) return true;
    return false;
}

// Tries every line; the game ends at a cleared pyramid or an empty stock with nothing playable.
int plainBest(const Plain& p) {
    if (cardsLeft(p) == 0) return -p.stock;
    if (p.stock == 0 && !anyPlayable(p)) return cardsLeft(p);
    int best = 1000;
    if (p.stock > 0) {
        Plain next = p;
        next.waste = --next.stock;
        best = std::min(best, plainBest(next));
    }
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column <= row; ++column) {
            if (!playable(p, row, column)) continue;
            Plain next = p;
            next.present(row, column) = false;
            next.waste = pyramidPosition(row, column);
            best = std::min(best, plainBest(next));
        }
    return best;
}

// Plays the solver's line by the plain rules: every move must be allowed, and the game
// must end exactly after the last one, with the score claimed.
void expectLineScores(Plain p, const Solution& solution) {
    for (size_t i = 0; i < solution.moves.size(); ++i) {
        SCOPED_TRACE("move " + std::to_string(i + 1));
        ASSERT_FALSE(cardsLeft(p) == 0 || (p.stock == 0 && !anyPlayable(p))) << "the game had already ended";
        const Move& move = solution.moves[i];
        if (move.draw) {
            ASSERT_GT(p.stock, 0);
            ASSERT_EQ(move.position, p.stock - 1) << "a draw turns the top stock card";
            p.waste = --p.stock;
        } else {
            int slot = move.position - 24;
            int row = 0;
            while ((row + 1) * (row + 2) / 2 <= slot) ++row;
            int column = slot - row * (row + 1) / 2;
            ASSERT_EQ(move.position, pyramidPosition(row, column));
            ASSERT_TRUE(playable(p, row, column)) << "row " << row << ", column " << column << " is not playable";
            p.present(row, column) = false;
            p.waste = move.position;
        }
    }
    ASSERT_TRUE(cardsLeft(p) == 0 || (p.stock == 0 && !anyPlayable(p))) << "the line stops before the game ends";
    EXPECT_EQ(cardsLeft(p) == 0 ? -p.stock : cardsLeft(p), solution.best);
}

Position compact(const Plain& p) {
    Position position;
    position.pyramid = 0;
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column <= row; ++column)
            if (p.filled[support::slotIndex(row, column)]) position.pyramid |= 1u << (row * (row + 1) / 2 + column);
    position.stock = p.stock;
    position.waste = p.waste;
    return position;
}

// --- Hand-made positions -------------------------------------------------------------

// Ranks are what matter; cards are picked by rank, the first of that rank not yet used.
struct Layout {
    std::map<int, int> rankAtPosition; // deck position -> rank
};

DeckOrder deckOf(const Layout& layout) {
    DeckOrder deck{};
    bool used[52] = {};
    bool placed[52] = {};
    for (auto [position, rank] : layout.rankAtPosition) {
        int suit = 0;
        while (used[suit * 13 + rank - 1]) ++suit;
        int id = suit * 13 + rank - 1;
        used[id] = placed[position] = true;
        deck[position] = static_cast<uint8_t>(id);
    }
    int next = 0;
    for (int position = 0; position < 52; ++position) {
        if (placed[position]) continue;
        while (used[next]) ++next;
        used[next] = true;
        deck[position] = static_cast<uint8_t>(next);
    }
    return deck;
}

struct HandCase {
    const char* what;
    std::vector<std::pair<int, int>> pyramid; // (row, column) still there, each with its rank
    std::vector<int> pyramidRanks;
    std::vector<int> stockRanks; // deck positions 0 up
    int wasteRank;               // the waste is the card last drawn, or a played pyramid card
    bool wasteFromPyramid;
    int expected; // worked out by hand
};

Plain handPosition(const HandCase& c) {
    Layout layout;
    Plain p;
    for (size_t i = 0; i < c.pyramid.size(); ++i) {
        auto [row, column] = c.pyramid[i];
        p.present(row, column) = true;
        layout.rankAtPosition[pyramidPosition(row, column)] = c.pyramidRanks[i];
    }
    for (size_t i = 0; i < c.stockRanks.size(); ++i) layout.rankAtPosition[static_cast<int>(i)] = c.stockRanks[i];
    p.stock = static_cast<int>(c.stockRanks.size());
    // A waste drawn from the stock lies at the position after the stock's top; a played
    // one in a slot no longer present (the bottom row's last is free in every case here).
    p.waste = c.wasteFromPyramid ? pyramidPosition(6, 6) : p.stock;
    layout.rankAtPosition[p.waste] = c.wasteRank;
    p.deck = deckOf(layout);
    return p;
}

TEST(SolverAgainstReference, HandMadePositions) {
    const std::vector<HandCase> cases = {
        {"the apex alone, playable at once: cleared with the whole stock", {{0, 0}}, {6}, {1, 1, 1}, 7, true, -3},
        {"King onto Ace and Ace onto King count as neighbours", {{0, 0}}, {1}, {5, 5}, 13, true, -2},
        {"equal ranks never play; the stock is out: the game is over", {{0, 0}}, {7}, {}, 7, true, 1},
        {"the only card that takes it is the bottom of the stock", {{0, 0}}, {9}, {10, 3, 3}, 3, true, 0},
        {"the top of the stock takes it: one draw", {{0, 0}}, {9}, {3, 3, 8}, 3, true, -2},
        {"the last draw leaves a card playable: the game goes on", {{0, 0}}, {4}, {5}, 9, false, 0},
        {"a chain of three from the waste", {{0, 0}, {1, 0}, {1, 1}}, {8, 6, 7}, {2, 2}, 5, true, -2},
        // Waste 5 takes the 4 or the 6 of row 1, never both; only after the 6 does the last
        // stock card (a 3) take the 4, and nothing takes the apex.
        {"which card goes first matters", {{0, 0}, {1, 0}, {1, 1}}, {7, 4, 6}, {3}, 5, true, 1},
        {"nothing ever takes the apex: score its count", {{0, 0}, {1, 0}}, {13, 10}, {6, 2}, 11, true, 1},
        {"a covered card waits for the cards on it", {{0, 0}, {1, 0}}, {2, 9}, {3, 8}, 12, true, 0},
    };
    Solver solver;
    for (const HandCase& c : cases) {
        SCOPED_TRACE(c.what);
        Plain p = handPosition(c);
        Solution solution = solver.solve(p.deck, compact(p));
        EXPECT_EQ(plainBest(p), c.expected) << "the hand-made figure is wrong";
        EXPECT_EQ(solution.best, c.expected);
        EXPECT_EQ(solution.clearable(), c.expected <= 0);
        expectLineScores(p, solution);
    }
}

TEST(SolverAgainstReference, EndedAndUnreachablePositions) {
    Solver solver;
    DeckOrder deck = dealOfSecond(1700000000);
    // Cleared with 4 stock cards left: the waste is the card that cleared it.
    Solution cleared = solver.solve(deck, Position{0, 4, 24});
    EXPECT_EQ(cleared.best, -4);
    EXPECT_TRUE(cleared.moves.empty());
    // The stock out and the apex alone, the Queen of Clubs, which the waste (the Nine of
    // Clubs, played from the bottom row) does not take: the game is over.
    ASSERT_EQ(deck[24], 50);
    ASSERT_EQ(deck[51], 47);
    Solution blocked = solver.solve(deck, Position{1u, 0, 51});
    EXPECT_EQ(blocked.best, 1);
    EXPECT_TRUE(blocked.moves.empty());
    // Play cannot leave the apex without the cards on it, nor a waste card still in the pyramid.
    EXPECT_THROW(solver.solve(deck, Position{0b110u, 3, 3}), std::invalid_argument);
    EXPECT_THROW(solver.solve(deck, Position{1u, 3, 24}), std::invalid_argument);
    EXPECT_THROW(solver.solve(deck, Position{kFullPyramid, 23, -1}), std::invalid_argument);
}

Plain plainOf(const DeckOrder& deck, const Position& position) {
    Plain p;
    p.deck = deck;
    for (int slot = 0; slot < 28; ++slot) {
        int row = 0;
        while ((row + 1) * (row + 2) / 2 <= slot) ++row;
        p.present(row, slot - row * (row + 1) / 2) = position.pyramid >> slot & 1;
    }
    p.stock = position.stock;
    p.waste = position.waste;
    return p;
}

void expectAgreement(Solver& solver, const DeckOrder& deck, const Position& position, int& clearable) {
    Plain p = plainOf(deck, position);
    Solution solution = solver.solve(deck, position);
    ASSERT_EQ(solution.best, plainBest(p));
    expectLineScores(p, solution);
    clearable += solution.clearable();
}

// Random positions of real deals, small enough for the reference: a shape that play can
// leave with at most 12 cards, any stock up to 10, and a waste the rules could have put
// there. Most of these cannot be cleared.
TEST(SolverAgainstReference, RandomPositionsOfRealDeals) {
    const Shapes& shapes = Shapes::all();
    std::vector<int> small;
    for (int i = 0; i < shapes.count(); ++i)
        if (shapes[i].left >= 1 && shapes[i].left <= 12) small.push_back(i);
    std::mt19937 random(20261224);
    Solver solver;
    int clearable = 0, positions = 0;
    for (uint32_t second = 1700000000; second < 1700000060; ++second) {
        DeckOrder deck = dealOfSecond(second);
        for (int k = 0; k < 5; ++k, ++positions) {
            Position position;
            position.pyramid = shapes[small[random() % small.size()]].cards;
            position.stock = static_cast<int>(random() % 11);
            std::vector<int> wastes{position.stock}; // the card drawn last, or a pyramid card gone
            for (int slot = 0; slot < 28; ++slot)
                if (!(position.pyramid >> slot & 1)) wastes.push_back(24 + slot);
            position.waste = wastes[random() % wastes.size()];
            SCOPED_TRACE("second " + std::to_string(second) + ", pyramid " + std::to_string(position.pyramid) +
                         ", stock " + std::to_string(position.stock) + ", waste at " + std::to_string(position.waste));
            expectAgreement(solver, deck, position, clearable);
        }
    }
    EXPECT_LT(clearable, positions / 2);
}

// Positions that games of real deals come to: the solver's best line from the deal up
// to where 12 pyramid cards or fewer are left, then now and then one other legal move.
TEST(SolverAgainstReference, PositionsOfGamesPlayed) {
    std::mt19937 random(1224);
    Solver solver;
    int clearable = 0, positions = 0;
    for (uint32_t second = 1700000000; second < 1700000200; ++second) {
        DeckOrder deck = dealOfSecond(second);
        Position position;
        Solution line = solver.solve(deck);
        for (size_t step = 0; step < line.moves.size() && std::popcount(position.pyramid) > 12; ++step)
            position = afterMove(position, line.moves[step]);
        if (!finalScore(deck, position) && random() % 2 == 0) {
            std::vector<Move> moves = legalMoves(deck, position);
            position = afterMove(position, moves[random() % moves.size()]);
        }
        if (std::popcount(position.pyramid) > 12) continue;
        ++positions;
        SCOPED_TRACE("second " + std::to_string(second) + ", pyramid " + std::to_string(position.pyramid) + ", stock " +
                     std::to_string(position.stock) + ", waste at " + std::to_string(position.waste));
        expectAgreement(solver, deck, position, clearable);
    }
    // Both kinds of end, or the sample would not test both.
    EXPECT_GT(positions, 100);
    EXPECT_GT(clearable, positions / 10);
    EXPECT_LT(clearable, positions - positions / 10);
}

} // namespace
