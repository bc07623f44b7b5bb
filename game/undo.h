// The one move that can be taken back.
#pragma once

#include "windows_api.h"
#include "game/commands.h"

const LONG undoNone = 0;
const LONG undoStockDraw = 1;
const LONG undoPyramidPlay = 2;

struct UndoRecord {
    LONG kind;      // undoNone, undoStockDraw or undoPyramidPlay
    LONG prevWaste; // card reference the waste view held before the move, 0 for none
    LONG row;       // slot of a pyramid play; -1 at start-up
    LONG column;
};

extern UndoRecord undoRecord;

void undoLastMove();
