#include "records/low_scores.h"

#include <cstdio>
#include <cstring>

#include "game/commands.h"
#include "game/player.h"
#include "game/table.h"
#include "game/undo.h"
#include "records/preferences.h"
#include "records/score_table.h"
#include "ui/app_state.h"

void endOfGame()
{
    // A table that could not be read at start-up, or that another copy of the program has
    // added to since, is read now, so the rank is the true one.
    if (scoreFileUnread || scoreFileChanged())
        rereadScoreFile();
    SHORT position = findScoreRank();
    if (position == -1)
        return;

    undoRecord.kind = undoNone;
    EnableMenuItem(GetMenu(mainWindow), undoCommand, MF_BYCOMMAND | MF_GRAYED);

    char name[32];
    askPlayerName(name);

    ScoreRecord record;
    memset(&record, 0, sizeof record);
    memcpy(record.name, name, sizeof name);
    record.score = (SHORT)pyramidCount;
    GetSystemTime(&record.date);

    insertScore(&record, position);
    showLowScores();
}

void askPlayerName(char* name)
{
    DialogBoxParamA(appInstance, MAKEINTRESOURCEA(nameDialog), mainWindow, NameDlgProc, 0);
    memcpy(name, playerName, sizeof playerName);
    name[sizeof playerName - 1] = '\0';
    savePreferences();
}

INT_PTR CALLBACK NameDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG:
        // The field takes no more than a stored name keeps: what the player sees is what is kept.
        SendDlgItemMessageA(dialog, nameEdit, EM_LIMITTEXT, sizeof playerName - 1, 0);
        SetDlgItemTextA(dialog, nameEdit, playerName);
        SendDlgItemMessageA(dialog, nameEdit, EM_SETSEL, 0, -1);
        // The tab stop after the first one: with this template the edit field after OK.
        SetFocus(GetNextDlgTabItem(dialog, GetNextDlgTabItem(dialog, NULL, FALSE), FALSE));
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            // Escape and the close box take the name like OK: the prompt cannot be declined.
            GetWindowTextA(GetDlgItem(dialog, nameEdit), playerName, sizeof playerName);
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

void showLowScores()
{
    // Another copy of the program may have stored scores since this one last read the file:
    // the list shows the file as it is now.
    if (scoreFileUnread || scoreFileChanged())
        rereadScoreFile();
    DialogBoxParamA(appInstance, MAKEINTRESOURCEA(lowScoresDialog), mainWindow, LowScoresDlgProc, 0);
}

INT_PTR CALLBACK LowScoresDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG: {
        char text[scoreColumnBytes];
        const int columns[3] = {nameColumn, dateColumn, scoreColumn};
        for (int column = 1; column <= 3; column++) {
            formatScoreColumn(text, column);
            SetDlgItemTextA(dialog, columns[column - 1], text);
        }
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        if (LOWORD(wParam) == clearScoresButton) {
            DeleteFileA(scoreFileName);
            loadScoreTable();
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

void formatScoreColumn(char* text, int column)
{
    char line[100];
    size_t used = 0;
    text[0] = '\0';
    for (int i = 0; i < scoreEntries; i++) {
        const ScoreRecord* entry = &scoreTable[i];
        if (entry->date.wYear == 0)
            break;
        if (column == 1) {
            // A name is shown as the bytes of its field up to a NUL or the field's end,
            // and never used as a format. A control character (a damaged file) shows as a
            // space: a stray line break would put the later names beside the wrong scores.
            char name[sizeof entry->name + 1];
            const void* end = memchr(entry->name, '\0', sizeof entry->name);
            size_t length = end != NULL ? (size_t)((const char*)end - entry->name) : sizeof entry->name;
            for (size_t k = 0; k < length; k++)
                name[k] = (unsigned char)entry->name[k] < ' ' ? ' ' : entry->name[k];
            name[length] = '\0';
            snprintf(line, sizeof line, "%s\r", name);
        } else if (column == 2) {
            snprintf(line, sizeof line, "%d/%d/%d\r", (int)entry->date.wMonth, (int)entry->date.wDay,
                     (int)entry->date.wYear);
        } else {
            snprintf(line, sizeof line, "%ld\r", (long)entry->score);
        }
        size_t length = strlen(line);
        if (used + length >= (size_t)scoreColumnBytes)
            break;
        memcpy(text + used, line, length + 1);
        used += length;
    }
}
