// The paint handlers of the main window and the views.
#pragma once

#include "windows_api.h"

void paintMainWindow(HWND window);
LRESULT CALLBACK CardViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StockViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void blitBitmap(HDC hdc, HBITMAP bitmap, int x, int y, DWORD rop);
