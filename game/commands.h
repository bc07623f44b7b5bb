// Command ids of the main window's menu (IDR_MAINMENU) and its accelerators.
#pragma once

#include "resources/resource_ids.h"

const int exitCommand = IDM_EXIT;
const int showPlayableCommand = IDM_SHOWPLAYABLE;
const int lowScoresCommand = IDM_LOWSCORES;
const int aboutCommand = IDM_ABOUT;
const int newDealCommand = IDM_NEWDEAL;
const int redealCommand = IDM_REDEAL;
const int howToPlayCommand = IDM_HOWTOPLAY;
const int undoCommand = IDM_UNDO;
