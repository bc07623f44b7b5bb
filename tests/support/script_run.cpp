/*
 * Runs a whole script through the headless program and sorts its output into a ScriptRun. The
 * script goes in as a file, so the loop only has to read. Each line is kept in the output as it
 * came, and known forms are also parsed. The status and the errors are collected after the output
 * has ended.
 */
#include "support/script_run.h"

#include <stdexcept>
#include <sys/wait.h>

#include "support/files.h"
#include "support/runner_process.h"
#include "support/temp_folder.h"

namespace support {

ScriptRun runScript(const std::string& script, long long epoch, const std::string& workDir) {
    TempFolder io("kavro-script"); // the script and the errors live apart from the program's folder
    writeFile(io.path() + "/script", script);
    RunnerProcess process;
    ScriptRun run;
    if (!process.start(headlessProgram(), epoch, workDir, io.path() + "/errors", -1, io.path() + "/script"))
        throw std::runtime_error("cannot start " + headlessProgram());
    // Slow under the sanitizers, but a script never waits for anything.
    const int patienceMillis = 600000;
    std::string line;
    while (process.readLine(line, patienceMillis)) {
        run.output += line + "\n";
        // rfind from position 0 is a prefix test: "exit 3" gives 3.
        if (line.rfind("exit ", 0) == 0) {
            run.exitLine = std::stoi(line.substr(5));
        } else if (line == "repaint ok") {
            run.repaints.push_back("");
        } else if (line.rfind("repaint differs: ", 0) == 0) {
            // 17 is the length of the prefix, its final space included.
            run.repaints.push_back(line.substr(17));
        } else if (!line.empty() && line[0] == '{') {
            ProgramState state;
            std::string error;
            if (!parseState(line, state, error))
                throw std::runtime_error("a state line that does not read (" + error + "): " + line);
            run.states.push_back(state);
        }
    }
    // Without the kill, a program that hangs would use up the second wait too.
    if (process.timedOut()) process.kill9();
    int status = process.waitExit(patienceMillis);
    // Signals are told from exit codes as a shell does it: signal 6 gives 134.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    run.errors = readFile(io.path() + "/errors");
    return run;
}

ScriptRun runScript(const std::string& script, long long epoch) {
    TempFolder folder("kavro-run");
    return runScript(script, epoch, folder.path());
}

} // namespace support
