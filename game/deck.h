// The pack of 52 cards, its face pictures and the game's only random generator.
#pragma once

#include "resources/resource_ids.h"
#include "windows_api.h"

// One playing card; the shuffle moves whole records.
struct Card {
    LONG id;        // 13 * (suit - 1) + (rank - 1); face picture firstFaceBitmap + id
    LONG rank;      // 1 Ace .. 13 King
    LONG suit;      // 1 spades, 2 hearts, 3 diamonds, 4 clubs
    LONG highlight; // 1 while marked playable
    HBITMAP face;
};

// Positions 0..23 form the stock (the top card at stockCount - 1), 24..51 the pyramid.
extern Card deck[52];
extern HBITMAP cardBack;

// A card reference designates a deck position; stored in window values and the undo
// record as the position plus 1, so that 0 always means "no card".
const LONG noCard = 0;
LONG cardReference(int position);
Card* referencedCard(LONG reference); // NULL for none

const int firstFaceBitmap = IDB_FIRST_FACE;
const int cardBackBitmap = IDB_CARD_BACK;

void loadDeck(HINSTANCE instance);
void shuffleDeck();
void mixDeck(); // the ten exchange passes of a shuffle, with the generator as it stands
void seedRandom(DWORD seed);
int randomValue();
DWORD calendarSeconds();
