// Command ids of the main window's menu (resource 1001) and its accelerators.
#pragma once

const int exitCommand = 40001;
const int showPlayableCommand = 40002;
const int lowScoresCommand = 40003;
const int aboutCommand = 40004;
const int newDealCommand = 40005;
const int redealCommand = 40006;
const int howToPlayCommand = 40007;
const int undoCommand = 40010;
