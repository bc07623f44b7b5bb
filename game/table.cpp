/*
 * Creates the table's child windows and reads or writes the card reference each one carries.
 * createTableViews must run before the rest, since it fills the slot array and sets the pyramid
 * views to noCard. After that, clearHighlights goes from slot to view to card through the small
 * accessors.
 */
#include "game/table.h"

#include "game/deck.h"

HWND slotTable[49];
HWND stockView;
HWND wasteView;

LONG pyramidCount = 28;
LONG stockCount = 24;
LONG showPlayable = 1;

HWND slotView(int row, int column)
{
    // Slot (2, 1) is entry 2 * 7 + 1 = 15. Nothing checks the range, so callers keep column
    // between 0 and row.
    return slotTable[row * 7 + column];
}

LONG viewCard(HWND view)
{
    return GetWindowLongA(view, viewCardValue);
}

void setViewCard(HWND view, LONG reference)
{
    SetWindowLongA(view, viewCardValue, reference);
}

// Views are created from the bottom row up and each is raised at once, so a covering
// card always stacks above the cards it covers.
void createTableViews(HWND mainWindow)
{
    HINSTANCE instance = (HINSTANCE)(LONG_PTR)GetWindowLongA(mainWindow, GWL_HINSTANCE);
    for (int i = 0; i < 49; i++)
        slotTable[i] = NULL;

    // Ids count from 0 at slot (6, 6) up to 27 at the top card.
    int childId = 0;
    for (int row = 6; row >= 0; row--) {
        for (int column = row; column >= 0; column--) {
            HWND view = CreateWindowExA(0, "Card_Child", NULL, WS_CHILD | WS_VISIBLE | WS_DISABLED,
                                        slotLeft(row, column), slotTop(row), cardWidth, cardHeight, mainWindow,
                                        (HMENU)(INT_PTR)childId, instance, NULL);
            childId++;
            slotTable[row * 7 + column] = view;
            BringWindowToTop(view);
            SetWindowLongA(view, viewRowValue, row);
            SetWindowLongA(view, viewColumnValue, column);
            setViewCard(view, noCard);
        }
    }

    stockView = CreateWindowExA(0, "Stack_Child", NULL, WS_CHILD | WS_VISIBLE, stockViewX, stockViewY, cardWidth,
                                cardHeight, mainWindow, (HMENU)(INT_PTR)stockViewId, instance, NULL);
    // Without WS_VISIBLE the waste view starts hidden.
    wasteView = CreateWindowExA(0, "Card_Child", NULL, WS_CHILD, wasteViewX, wasteViewY, cardWidth, cardHeight,
                                mainWindow, (HMENU)(INT_PTR)wasteViewId, instance, NULL);
}

void clearHighlights()
{
    for (int row = 6; row >= 0; row--) {
        for (int column = row; column >= 0; column--) {
            HWND view = slotView(row, column);
            Card* card = referencedCard(viewCard(view));
            if (card != NULL && card->highlight != 0) {
                card->highlight = 0;
                InvalidateRect(view, NULL, FALSE);
            }
        }
    }
    // The views reach only the cards they refer to; this pass also resets the others.
    for (int i = 0; i < 52; i++)
        deck[i].highlight = 0;
}
