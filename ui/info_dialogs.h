// About and How to Play, which lead to each other.
#pragma once

#include "windows_api.h"

// Runs the About or How to Play dialog, then whichever the player switched to, until one is closed.
void runInfoDialogs(int first);
INT_PTR CALLBACK InfoDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
