// The numbers of the program's resources, commands and controls, written once: the
// resource script includes this file (windres and kavro-rc both read its #defines) and so
// do the game's sources. Plain #defines only, as a resource script takes them.
#pragma once

// ---- Menu and accelerators
#define IDR_MAINMENU 1001
#define IDR_ACCELERATORS 162

// ---- Commands of the menu and its accelerators
#define IDM_EXIT 40001
#define IDM_SHOWPLAYABLE 40002
#define IDM_LOWSCORES 40003
#define IDM_ABOUT 40004
#define IDM_NEWDEAL 40005
#define IDM_REDEAL 40006
#define IDM_HOWTOPLAY 40007
#define IDM_UNDO 40010

// ---- Dialogs and their controls (OK is IDOK)
#define IDD_NAME 104
#define IDC_NAME_EDIT 1002

#define IDD_LOWSCORES 106
#define IDC_CLEAR_SCORES 1003
#define IDC_NAME_COLUMN 10001 // the three columns of the list: names, dates, scores
#define IDC_DATE_COLUMN 10002
#define IDC_SCORE_COLUMN 10003

#define IDD_ABOUT 165
#define IDC_ABOUT_HELP 1003

#define IDD_HOWTOPLAY 166
#define IDC_HOWTOPLAY_ABOUT 1011

// ---- Child windows of the main window, made by the program itself
#define IDC_STOCK 50
#define IDC_WASTE 51
#define IDC_NEWDEAL 100
#define IDC_REDEAL 101

// ---- Pictures: the card faces by card id (IDB_FIRST_FACE + id, id 0 to 51), the back,
// the title picture and the banner; the program icon
#define IDB_FIRST_FACE 109
#define IDB_CARD_BACK 161
#define IDB_TITLE 164
#define IDB_BANNER 166
#define IDI_KAVRO 107
