/*
 * Draws the main window, the card views and the stock view from the game's shared state. The
 * handlers read the counts and cards afresh at each WM_PAINT, so a change shows only once the
 * window concerned is invalidated. Both kinds of view put their bitmaps on through blitBitmap. The
 * stock view also takes clicks, drawing from the stock while pyramidCount is above zero.
 */
#include "ui/painting.h"

#include <stdio.h>
#include <string.h>

#include "game/deck.h"
#include "game/rules.h"
#include "game/table.h"

void paintMainWindow(HWND window)
{
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(window, &paint);
    SetBkColor(hdc, GetSysColor(COLOR_ACTIVEBORDER));
    char text[32];
    snprintf(text, sizeof text, "Score: %ld", (long)pyramidCount);
    TextOutA(hdc, 5, 5, text, (int)strlen(text));
    if (pyramidCount <= 0) {
        RECT client;
        GetClientRect(window, &client);
        DrawTextA(hdc, "You Did It!!!", -1, &client, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    EndPaint(window, &paint);
}

LRESULT CALLBACK CardViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return 0;
    case WM_PAINT: {
        HBRUSH shading = CreateSolidBrush(RGB(192, 192, 192));
        PAINTSTRUCT paint;
        HDC hdc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        Rectangle(hdc, 0, 0, client.right, client.bottom);
        Card* card = referencedCard(viewCard(window));
        if (card != NULL) {
            if (card->highlight != 0)
                FillRect(hdc, &client, shading);
            // SRCAND keeps the shading visible through white parts of the face: 255 & 192 = 192,
            // while black stays 0. The fill must therefore come first.
            blitBitmap(hdc, card->face, 0, 0, SRCAND);
        }
        EndPaint(window, &paint);
        DeleteObject(shading);
        return 0;
    }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK StockViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC hdc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        Rectangle(hdc, 0, 0, client.right, client.bottom);
        blitBitmap(hdc, cardBack, 0, 0, SRCAND);
        char text[16];
        snprintf(text, sizeof text, "%ld", (long)stockCount);
        DrawTextA(hdc, text, -1, &client, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_LBUTTONDOWN:
        // A cleared pyramid ends the game: the stock no longer turns.
        if (pyramidCount <= 0)
            break;
        // This only marks the view for a later WM_PAINT, so it can come before the draw. No erase
        // is needed, as the paint's Rectangle covers the whole client area.
        InvalidateRect(window, NULL, FALSE);
        drawFromStock();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void blitBitmap(HDC hdc, HBITMAP bitmap, int x, int y, DWORD rop)
{
    HDC memory = CreateCompatibleDC(hdc);
    SelectObject(memory, bitmap);
    SetMapMode(memory, GetMapMode(hdc));
    BITMAP info;
    // If GetObjectA fails, as for a null bitmap, the zeroed size makes the blit copy nothing.
    memset(&info, 0, sizeof info);
    GetObjectA(bitmap, sizeof info, &info);
    POINT size;
    size.x = info.bmWidth;
    size.y = info.bmHeight;
    // Bitmap sizes are in pixels but BitBlt takes logical units; in MM_TEXT the two are equal.
    DPtoLP(hdc, &size, 1);
    POINT origin;
    origin.x = 0;
    origin.y = 0;
    DPtoLP(memory, &origin, 1);
    BitBlt(hdc, x, y, size.x, size.y, memory, origin.x, origin.y, rop);
    // Frees only the memory DC; the bitmap stays the caller's.
    DeleteDC(memory);
}
