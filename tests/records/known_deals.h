// Deals with a known course for the records tests, and pieces of their scripts (run with
// support::runScript).
#pragma once

#include <string>
#include <vector>

#include "support/script_run.h"

namespace recordstest {

using support::runScript;
using support::ScriptRun;

// The first epoch from `from` on whose deal has this course, computed with the game's own
// shuffle: the 24 draws end with nothing playable (the game ends, score 28), or the first
// draw makes a card playable.
long long blockedByDrawsEpoch(long long from);
long long playableAtFirstDrawEpoch(long long from);

// Script pieces.
std::string drawAll(); // the 24 stock clicks
const char* const lowScoresMenu = "key alt+o\nkey down\nkey enter\n";
const char* const clearLowScores = "key tab\nkey space\n"; // from OK to Clear Low Scores

} // namespace recordstest
