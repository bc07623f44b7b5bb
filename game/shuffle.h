// The game's random generator and the exchange passes of its shuffle, kept apart from the
// cards and the window types so that the solver deals from this very code, not a copy.
// Plain C++ on purpose: the Windows program includes it unchanged.
#pragma once

// One step of the generator: the state moves on and its bits 16 to 30 are the value drawn,
// 0 to 32767. The state is 32 bits wide on every build, as the arithmetic needs.
inline int nextRandomValue(unsigned int& state)
{
    state = state * 214013u + 2531011u;
    return (int)((state >> 16) & 0x7FFF);
}

// Ten passes over the 52 positions; each position in turn is exchanged, through a saved
// copy, with a partner drawn from all 52 (not from the rest, as a fair shuffle would).
template <typename Item>
void exchangePasses(Item* items, unsigned int& state)
{
    for (int pass = 0; pass < 10; pass++) {
        for (int i = 0; i < 52; i++) {
            int j = nextRandomValue(state) % 52;
            Item saved = items[i];
            items[i] = items[j];
            items[j] = saved;
        }
    }
}
