/*
 * Carries out the two moves: playing a pyramid card onto the waste and drawing from the stock.
 * Each saves what undo needs, updates windows and counts, then rescans the pyramid to see whether
 * the game is over.
 */
#include "game/commands.h"
#include "game/deck.h"
#include "game/rules.h"
#include "game/table.h"
#include "game/undo.h"
#include "records/low_scores.h"
#include "ui/app_state.h"

// Score area of the main window: the score line lies within it.
static void invalidateScoreArea()
{
    RECT area;
    SetRect(&area, 0, 0, 75, 30);
    InvalidateRect(mainWindow, &area, FALSE);
}

int hitTestPyramid(int x, int y, int* row, int* column)
{
    POINT point;
    point.x = x;
    point.y = y;
    for (int r = 6; r >= 0; r--) {
        for (int c = r; c >= 0; c--) {
            RECT card;
            SetRect(&card, slotLeft(r, c), slotTop(r), slotLeft(r, c) + cardWidth, slotTop(r) + cardHeight);
            // Card rectangles overlap, so position alone is not enough: a covered card under the
            // point is skipped and the search goes on.
            if (PtInRect(&card, point) && isUncovered(r, c) && isPlayable(r, c)) {
                *row = r;
                *column = c;
                return 1;
            }
        }
    }
    return 0;
}

void playFromPyramid(int x, int y)
{
    int row, column;
    if (!hitTestPyramid(x, y, &row, &column))
        return;
    HWND view = slotView(row, column);

    undoRecord.kind = undoPyramidPlay;
    // Read before setViewCard below replaces the waste card.
    undoRecord.prevWaste = viewCard(wasteView);
    undoRecord.row = row;
    undoRecord.column = column;
    EnableMenuItem(GetMenu(mainWindow), undoCommand, MF_ENABLED);

    invalidateScoreArea();
    // A slot's visibility is its state: hiding it before scanPlayable lets that scan count the
    // cards this play uncovers.
    ShowWindow(view, SW_HIDE);
    pyramidCount--;
    setViewCard(wasteView, viewCard(view));
    InvalidateRect(wasteView, NULL, FALSE);

    int any = scanPlayable();
    if (pyramidCount == 0) {
        // A cleared pyramid turns the count into minus the stock left: 5 undrawn cards give -5.
        pyramidCount = -stockCount;
        // The end message lies in the middle of the window: show it at once.
        InvalidateRect(mainWindow, NULL, FALSE);
        endOfGame();
        return;
    }
    if (stockCount == 0 && any == 0)
        endOfGame();
}

void drawFromStock()
{
    undoRecord.kind = undoStockDraw;
    undoRecord.prevWaste = viewCard(wasteView);
    EnableMenuItem(GetMenu(mainWindow), undoCommand, MF_ENABLED);

    // The count drops only after this: with 24 cards left, position 23 is drawn.
    setViewCard(wasteView, cardReference(stockCount - 1));
    stockCount--;
    ShowWindow(wasteView, SW_SHOW);
    InvalidateRect(wasteView, NULL, FALSE);

    int any = scanPlayable();
    if (stockCount > 0)
        return;
    ShowWindow(stockView, SW_HIDE);
    if (any == 0)
        endOfGame();
}
