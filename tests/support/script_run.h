// A whole script run through kavro-headless at once, and what it printed, each `state`
// line read into its typed form.
#pragma once

#include <string>
#include <vector>

#include "support/program_state.h"

namespace support {

struct ScriptRun {
    int status = -1;                   // the runner's own exit status (128 + N when killed by signal N)
    int exitLine = -1;                 // N of its "exit N" line, -1 without one
    std::vector<ProgramState> states;  // every `state` line, in order
    std::vector<std::string> repaints; // every check-repaint report: "" when the screen equals a full repaint
    std::string output;                // all of standard output
    std::string errors;                // all of standard error
};

// Runs the script in `workDir` (the program's current directory) with the clock at `epoch`.
// A state line that does not read is a fault of the program: std::runtime_error.
ScriptRun runScript(const std::string& script, long long epoch, const std::string& workDir);
// The same in a fresh folder of its own.
ScriptRun runScript(const std::string& script, long long epoch);

} // namespace support
