#include "game/undo.h"

#include "game/rules.h"
#include "game/table.h"
#include "ui/app_state.h"

UndoRecord undoRecord = {undoNone, 0, -1, -1};

void undoLastMove()
{
    if (undoRecord.kind == undoStockDraw) {
        setViewCard(wasteView, undoRecord.prevWaste);
        undoRecord.kind = undoNone;
        stockCount++;
        if (stockCount == 24)
            ShowWindow(wasteView, SW_HIDE);
        else if (stockCount == 1)
            ShowWindow(stockView, SW_SHOW);
        InvalidateRect(stockView, NULL, FALSE);
        InvalidateRect(wasteView, NULL, FALSE);
    } else if (undoRecord.kind == undoPyramidPlay) {
        HWND view = slotView(undoRecord.row, undoRecord.column);
        setViewCard(wasteView, undoRecord.prevWaste);
        undoRecord.kind = undoNone;
        ShowWindow(view, SW_SHOW);
        // The play that cleared the pyramid left minus the stock: its one card is back.
        int cleared = pyramidCount <= 0;
        pyramidCount = cleared ? 1 : pyramidCount + 1;
        InvalidateRect(view, NULL, FALSE);
        InvalidateRect(wasteView, NULL, FALSE);
        if (cleared) {
            // The end message and the longer score text must leave no trace.
            InvalidateRect(mainWindow, NULL, TRUE);
        } else {
            RECT area;
            SetRect(&area, 0, 0, 75, 30);
            InvalidateRect(mainWindow, &area, FALSE);
        }
    }
    scanPlayable();
    EnableMenuItem(GetMenu(mainWindow), undoCommand, MF_GRAYED);
}
