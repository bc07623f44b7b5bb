#include "ui/info_dialogs.h"

#include "ui/app_state.h"

// The dialog to open once the current one has ended; 0 for none. Switching runs from the
// loop below rather than nesting dialogs, so any number of switches keeps one level.
static int nextInfoDialog;

const int aboutHelpButton = IDC_ABOUT_HELP;
const int howToPlayAboutButton = IDC_HOWTOPLAY_ABOUT;

void runInfoDialogs(int first)
{
    nextInfoDialog = first;
    while (nextInfoDialog != 0) {
        int id = nextInfoDialog;
        nextInfoDialog = 0;
        DialogBoxParamA(appInstance, MAKEINTRESOURCEA(id), mainWindow, InfoDlgProc, 0);
    }
}

INT_PTR CALLBACK InfoDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case aboutHelpButton:
            EndDialog(dialog, 0);
            nextInfoDialog = howToPlayDialog;
            return TRUE;
        case howToPlayAboutButton:
            EndDialog(dialog, 0);
            nextInfoDialog = aboutDialog;
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
