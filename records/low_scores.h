// The end of a game: the name prompt (dialog 104) and the Low Scores list (dialog 106).
#pragma once

#include "windows_api.h"

const int nameDialog = 104;
const int nameEdit = 1002;
const int lowScoresDialog = 106;
const int clearScoresButton = 1003;
const int nameColumn = 10001;  // the three columns of the list: names, dates, scores
const int dateColumn = 10002;
const int scoreColumn = 10003;
const int scoreColumnBytes = 1000;

void endOfGame();
void askPlayerName(char* name); // name: at least 32 bytes
INT_PTR CALLBACK NameDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void showLowScores();
INT_PTR CALLBACK LowScoresDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void formatScoreColumn(char* text, int column); // text: scoreColumnBytes bytes; column 1, 2 or 3
