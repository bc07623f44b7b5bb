// Handles kept for the whole run.
#pragma once

#include "resources/resource_ids.h"
#include "windows_api.h"

extern HINSTANCE appInstance; // set in the main window's WM_CREATE
extern HWND mainWindow;       // set once CreateWindowExA returns
extern HACCEL accelTable;

// Resource numbers of the program's own resources.
const int mainMenuResource = IDR_MAINMENU;
const int acceleratorResource = IDR_ACCELERATORS;
const int iconResource = IDI_KAVRO;
const int aboutDialog = IDD_ABOUT;
const int howToPlayDialog = IDD_HOWTOPLAY;

// Push buttons of the main window.
const int newDealButton = IDC_NEWDEAL;
const int redealButton = IDC_REDEAL;
