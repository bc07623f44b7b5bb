#include "known_deals.h"

#include "game/deck.h"
#include "game/table.h"

namespace recordstest {

namespace {

void dealFor(long long epoch) {
    loadDeck(NULL);
    seedRandom(static_cast<DWORD>(epoch));
    mixDeck();
}

bool adjacent(int a, int b) { return a - b == 1 || b - a == 1 || (a == 1 && b == 13) || (a == 13 && b == 1); }

// Whether a waste card at deck position `waste` makes a bottom-row card playable.
bool bottomRowPlayable(int waste) {
    for (int position = 45; position < 52; position++)
        if (adjacent(deck[waste].rank, deck[position].rank)) return true;
    return false;
}

} // namespace

long long blockedByDrawsEpoch(long long from) {
    for (long long epoch = from;; epoch++) {
        dealFor(epoch);
        // Drawing never uncovers a card, so only the last waste card against the bottom row counts.
        if (!bottomRowPlayable(0)) return epoch;
    }
}

long long playableAtFirstDrawEpoch(long long from) {
    for (long long epoch = from;; epoch++) {
        dealFor(epoch);
        if (bottomRowPlayable(23)) return epoch;
    }
}

std::string drawAll() {
    std::string script;
    for (int i = 0; i < 24; i++)
        script += "click " + std::to_string(stockViewX + 10) + " " + std::to_string(stockViewY + 10) + "\n";
    return script;
}

} // namespace recordstest
