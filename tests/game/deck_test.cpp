// The generator and the shuffle, against figures worked out by hand from their definitions.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/deck.h"
#include "solver.h"

TEST(RandomGenerator, FirstValuesOfKnownSeeds) {
    seedRandom(1);
    EXPECT_EQ(randomValue(), 41);
    seedRandom(0);
    EXPECT_EQ(randomValue(), 38);
}

TEST(RandomGenerator, ValuesStayInFifteenBitsOverManySteps) {
    seedRandom(0xFFFFFFFFu);
    int seenHigh = 0;
    for (int i = 0; i < 100000; i++) {
        int value = randomValue();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 32767);
        seenHigh = std::max(seenHigh, value);
    }
    EXPECT_GT(seenHigh, 32000); // the whole range is reached, not only a part of it
}

TEST(Shuffle, SeedOneOnTheSortedDeck) {
    std::vector<int> ids = gametest::dealtDeck(1);
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 5), (std::vector<int>{21, 18, 7, 38, 36}));
    EXPECT_EQ(ids[24], 19);
    EXPECT_EQ(std::vector<int>(ids.begin() + 47, ids.end()), (std::vector<int>{6, 8, 16, 28, 31}));
}

TEST(Shuffle, MovesWholeRecordsAndKeepsThePack) {
    gametest::dealtDeck(12345);
    std::vector<int> ids;
    for (const Card& card : deck) {
        EXPECT_EQ(card.rank, card.id % 13 + 1);
        EXPECT_EQ(card.suit, card.id / 13 + 1);
        ids.push_back(card.id);
    }
    std::sort(ids.begin(), ids.end());
    for (int k = 0; k < 52; k++) EXPECT_EQ(ids[k], k);
}

TEST(Shuffle, AppliesToTheCurrentOrderNotASortedOne) {
    // Two shuffles with one seed: the second permutes the first's result once more.
    std::vector<int> once = gametest::dealtDeck(777);
    seedRandom(777);
    mixDeck();
    std::vector<int> twice;
    for (const Card& card : deck) twice.push_back(card.id);
    std::vector<int> expected(52);
    for (int k = 0; k < 52; k++) expected[k] = once[once[k]]; // the same permutation applied to its own result
    EXPECT_EQ(twice, expected);
    EXPECT_NE(twice, once);
}

TEST(CardReference, NoneIsZeroAndEveryPositionIsNonzero) {
    EXPECT_EQ(referencedCard(noCard), nullptr);
    for (int position = 0; position < 52; position++) {
        EXPECT_NE(cardReference(position), 0);
        EXPECT_EQ(referencedCard(cardReference(position)), &deck[position]);
    }
}
