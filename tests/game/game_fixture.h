// Shared pieces of the scripted games: deals with a known course, data files, inputs.
#pragma once

#include <string>
#include <vector>

#include "solver.h"
#include "support/files.h"
#include "support/program_state.h"
#include "support/script_run.h"
#include "support/temp_folder.h"

namespace gametest {

using support::ProgramState;
using support::readFile;
using support::runScript;
using support::ScriptRun;
using support::TempFolder;
using support::writeFile;

// The first epoch from a fixed start whose deal reaches `goal`, with its moves.
struct KnownDeal {
    unsigned epoch = 0;
    std::vector<Move> moves;
};
const KnownDeal& knownDeal(Goal goal);

// An epoch whose 24 draws without a play end with nothing playable.
unsigned blockedByDrawsEpoch();

// A low-score file whose ten entries all beat every possible score, so no game enters.
void writeUnbeatableScores(const std::string& dir);
// The scores of the filled entries of the low-score file in `dir`.
std::vector<int> storedScores(const std::string& dir);

// Script lines.
std::string draws(int count);
// The script with a check-repaint after every input line.
std::string withRepaintChecks(const std::string& script);
const char* const undoKey = "key ctrl+z\n";
const char* const state = "state\n";

} // namespace gametest
