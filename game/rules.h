// The rule of play: which pyramid cards may go onto the waste card.
#pragma once

int isUncovered(int row, int column);
int isPlayable(int row, int column);
int scanPlayable();
void toggleShowPlayable();

// Pyramid play, stock draw and the end of a game.
int hitTestPyramid(int x, int y, int* row, int* column);
void playFromPyramid(int x, int y);
void drawFromStock();
