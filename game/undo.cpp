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
        if (pyramidCount <= 0) {
            // The play had cleared the pyramid: its one card is back, and the end
            // message and the longer score text must leave no trace.
            pyramidCount = 1;
            InvalidateRect(mainWindow, NULL, TRUE);
        } else {
            pyramidCount++;
            RECT area;
            SetRect(&area, 0, 0, 75, 30);
            InvalidateRect(mainWindow, &area, FALSE);
        }
        InvalidateRect(view, NULL, FALSE);
        InvalidateRect(wasteView, NULL, FALSE);
    }
    scanPlayable();
    EnableMenuItem(GetMenu(mainWindow), undoCommand, MF_GRAYED);
}
