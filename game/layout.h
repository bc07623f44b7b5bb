// Where the table's cards lie in the main window's client area. Free of window types and
// inline, so that the solver's scripts and the tests that drive the program from outside
// click exactly where the game looks, without linking the game.
#pragma once

const int cardWidth = 49;
const int cardHeight = 67;
const int stockViewX = 140, stockViewY = 215;
const int wasteViewX = 205, wasteViewY = 215;

// The top-left corner of pyramid slot (row, column); row 0 is the apex.
inline int slotLeft(int row, int column)
{
    return 172 + 27 * (2 * column - row);
}

inline int slotTop(int row)
{
    return 10 + 20 * row;
}
