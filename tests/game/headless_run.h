// Runs the program on the headless display with a script, as a player would drive it.
#pragma once

#include <string>
#include <vector>

#include "json_value.h"

namespace gametest {

// A fresh empty directory, removed with everything in it at the end of the scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::vector<std::string> files() const;

private:
    std::string path_;
};

struct RunResult {
    int status = -1;            // the runner's own exit status
    int exitLine = -1;          // N of its "exit N" line, -1 without one
    std::vector<Json> states;   // every `state` line, in order
    std::vector<std::string> repaints; // every check-repaint report: "" when the screen equals a full repaint
    std::string output;         // all of standard output
    std::string errors;         // all of standard error
};

// Runs the script in `workDir` (the program's current directory) with the clock at `epoch`.
RunResult runHeadless(const std::string& script, unsigned epoch, const std::string& workDir);

// The same in a fresh directory of its own.
RunResult runHeadless(const std::string& script, unsigned epoch);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

} // namespace gametest
