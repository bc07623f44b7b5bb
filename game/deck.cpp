/*
 * Owns the deck and the generator state behind its shuffle. Cards are looked up by one-based
 * reference, and loadDeck fills the array suit by suit.
 */
#include "game/deck.h"

#include "game/shuffle.h"

Card deck[52];
HBITMAP cardBack;

static unsigned int randomState;

LONG cardReference(int position)
{
    return position + 1;
}

Card* referencedCard(LONG reference)
{
    // Zero, the "no card" value, gives NULL like any other reference out of range; 52 gives
    // deck[51].
    if (reference < 1 || reference > 52)
        return NULL;
    return &deck[reference - 1];
}

void loadDeck(HINSTANCE instance)
{
    int position = 0;
    for (int suit = 1; suit <= 4; suit++) {
        for (int rank = 1; rank <= 13; rank++) {
            Card& card = deck[position++];
            // Ids run from 0 to 51: the Ace of suit 2 gets 13.
            card.id = 13 * (suit - 1) + (rank - 1);
            card.rank = rank;
            card.suit = suit;
            card.highlight = 0;
            card.face = LoadBitmapA(instance, MAKEINTRESOURCEA(firstFaceBitmap + card.id));
        }
    }
}

void seedRandom(DWORD seed)
{
    randomState = seed;
}

int randomValue()
{
    return nextRandomValue(randomState);
}

// Whole seconds since 1970-01-01 UTC, taken to 32 bits; the file time counts
// 100-nanosecond steps since 1601-01-01.
DWORD calendarSeconds()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    unsigned long long ticks = ((unsigned long long)now.dwHighDateTime << 32) | now.dwLowDateTime;
    unsigned long long seconds = ticks / 10000000ull - 11644473600ull;
    return (DWORD)seconds;
}

void mixDeck()
{
    exchangePasses(deck, randomState);
}

void shuffleDeck()
{
    // Whole seconds are the seed, so two shuffles within one second start the generator from the
    // same state.
    seedRandom(calendarSeconds());
    mixDeck();
}
