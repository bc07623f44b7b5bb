// The table: the pyramid, stock and waste views, the deal and the game counters.
// The views themselves hold the game's state: a view's `card` value says which card it
// shows, and a pyramid card is on the table exactly while its view is shown.
#pragma once

#include "resources/resource_ids.h"
#include "windows_api.h"

#include "game/layout.h"

// Window values of a Card_Child view (byte offsets).
const int viewRowValue = 0;
const int viewColumnValue = 4;
const int viewCardValue = 8;
const int cardViewExtraBytes = 12;

const int stockViewId = IDC_STOCK;
const int wasteViewId = IDC_WASTE;

// Entry row * 7 + column holds the view of pyramid slot (row, column); the rest are NULL.
extern HWND slotTable[49];
extern HWND stockView;
extern HWND wasteView;
HWND slotView(int row, int column);

extern LONG pyramidCount; // cards left in the pyramid, and the score
extern LONG stockCount;   // cards left in the stock
extern LONG showPlayable; // the Show Playable Cards option

LONG viewCard(HWND view); // the card reference a view shows, 0 for none
void setViewCard(HWND view, LONG reference);

void createTableViews(HWND mainWindow);
void dealToSlots();
void newDeal(HWND mainWindow);
void redeal(HWND mainWindow);
void clearHighlights();
