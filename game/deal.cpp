/*
 * Sets up the table for a new deal or a repeated one. Slot windows hold references to deck
 * positions, so a redeal simply lays out the deck order left by the last shuffle.
 */
#include "game/deck.h"
#include "game/table.h"
#include "game/undo.h"

void dealToSlots()
{
    // Runs from 51 at slot (6, 6) down to 24 at the apex.
    int position = 51;
    for (int row = 6; row >= 0; row--)
        for (int column = row; column >= 0; column--)
            setViewCard(slotView(row, column), cardReference(position--));
}

// New Deal and Redeal differ only in the shuffle: a redeal replays the last deal.
static void dealAgain(HWND mainWindow, int shuffle)
{
    clearHighlights();
    InvalidateRect(mainWindow, NULL, FALSE);
    pyramidCount = 28;
    stockCount = 24;
    if (shuffle)
        shuffleDeck();
    dealToSlots();
    ShowWindow(stockView, SW_SHOW);
    ShowWindow(wasteView, SW_HIDE);
    // Without a waste card, isPlayable rejects every slot until a card is drawn.
    setViewCard(wasteView, noCard);
    for (int row = 6; row >= 0; row--)
        for (int column = row; column >= 0; column--)
            ShowWindow(slotView(row, column), SW_SHOW);
    undoRecord.kind = undoNone;
    EnableMenuItem(GetMenu(mainWindow), undoCommand, MF_GRAYED);
}

void newDeal(HWND mainWindow)
{
    dealAgain(mainWindow, 1);
}

void redeal(HWND mainWindow)
{
    dealAgain(mainWindow, 0);
}
