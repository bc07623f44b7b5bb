/*
 * Decides which pyramid cards may be played, judging by slot visibility and the waste card.
 * scanPlayable combines both tests over the whole pyramid and tells its callers whether a move
 * exists.
 */
#include "game/rules.h"

#include "game/commands.h"
#include "game/deck.h"
#include "game/table.h"
#include "records/preferences.h"
#include "ui/app_state.h"

int isUncovered(int row, int column)
{
    if (!IsWindowVisible(slotView(row, column)))
        return 0;
    if (row == 6)
        return 1;
    // Both overlapping slots in the next row must be hidden: (5, 2) waits for (6, 2) and (6, 3).
    if (IsWindowVisible(slotView(row + 1, column)) || IsWindowVisible(slotView(row + 1, column + 1)))
        return 0;
    return 1;
}

int isPlayable(int row, int column)
{
    Card* waste = referencedCard(viewCard(wasteView));
    if (waste == NULL)
        return 0;
    Card* card = referencedCard(viewCard(slotView(row, column)));
    if (card == NULL)
        return 0;
    LONG w = waste->rank;
    LONG p = card->rank;
    // Ranks wrap around: an Ace on the waste accepts a King or a 2.
    if (w == 1)
        return p == 13 || p == 2;
    if (w == 13)
        return p == 12 || p == 1;
    return p == w - 1 || p == w + 1;
}

int scanPlayable()
{
    int any = 0;
    // Drops marks made for an earlier waste card before new ones are set.
    if (showPlayable)
        clearHighlights();
    for (int row = 6; row >= 0; row--) {
        for (int column = row; column >= 0; column--) {
            HWND view = slotView(row, column);
            if (!IsWindowVisible(view) || !isUncovered(row, column) || !isPlayable(row, column))
                continue;
            if (showPlayable) {
                referencedCard(viewCard(view))->highlight = 1;
                InvalidateRect(view, NULL, FALSE);
            }
            // Set even when highlighting is off, because the moves use it to detect the end of the
            // game.
            any = 1;
        }
    }
    return any;
}

void toggleShowPlayable()
{
    if (showPlayable) {
        showPlayable = 0;
        clearHighlights();
        CheckMenuItem(GetMenu(mainWindow), showPlayableCommand, MF_BYCOMMAND | MF_UNCHECKED);
    } else {
        showPlayable = 1;
        // Marks cards only because the flag was set first.
        scanPlayable();
        CheckMenuItem(GetMenu(mainWindow), showPlayableCommand, MF_BYCOMMAND | MF_CHECKED);
    }
    savePreferences();
}
