/*
 * Names a card from its id, and rebuilds the deck a second deals by shuffling the ordered pack
 * with that second as seed.
 */
#include "solver/cards.h"

#include "game/shuffle.h"

namespace kavro::solver {

std::string cardName(int id) {
    static constexpr const char* kRanks[] = {"Ace",   "Two",  "Three", "Four", "Five",  "Six", "Seven",
                                             "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
    static constexpr const char* kSuits[] = {"Spades", "Hearts", "Diamonds", "Clubs"};
    if (id < 0 || id > 51) return "no card";
    // Ranks and suits count from 1, the arrays from 0: id 19 has rank 7 and suit 2, Seven of
    // Hearts.
    return std::string(kRanks[rankOf(id) - 1]) + " of " + kSuits[suitOf(id) - 1];
}

DeckOrder dealOfSecond(uint32_t second) {
    DeckOrder deck{};
    for (int position = 0; position < 52; ++position) deck[position] = static_cast<uint8_t>(position);
    unsigned int state = second;
    exchangePasses(deck.data(), state);
    return deck;
}

} // namespace kavro::solver
