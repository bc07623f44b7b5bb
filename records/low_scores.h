// The end of a game: the name prompt (IDD_NAME) and the Low Scores list (IDD_LOWSCORES).
#pragma once

#include "resources/resource_ids.h"
#include "windows_api.h"

const int nameDialog = IDD_NAME;
const int nameEdit = IDC_NAME_EDIT;
const int lowScoresDialog = IDD_LOWSCORES;
const int clearScoresButton = IDC_CLEAR_SCORES;
const int nameColumn = IDC_NAME_COLUMN; // the three columns of the list: names, dates, scores
const int dateColumn = IDC_DATE_COLUMN;
const int scoreColumn = IDC_SCORE_COLUMN;
const int scoreColumnBytes = 1000;

void endOfGame();
void askPlayerName(char* name); // name: at least 32 bytes
INT_PTR CALLBACK NameDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void showLowScores();
INT_PTR CALLBACK LowScoresDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void formatScoreColumn(char* text, int column); // text: scoreColumnBytes bytes; column 1, 2 or 3
