// Handles kept for the whole run.
#pragma once

#include "windows_api.h"

extern HINSTANCE appInstance; // set in the main window's WM_CREATE
extern HWND mainWindow;       // set once CreateWindowExA returns
extern HACCEL accelTable;

// Resource numbers of the program's own resources.
const int mainMenuResource = 1001;
const int acceleratorResource = 162;
const int iconResource = 107;
const int aboutDialog = 165;
const int howToPlayDialog = 166;

// Push buttons of the main window.
const int newDealButton = 100;
const int redealButton = 101;
