// One run of kavro-headless driven input by input: each input is followed by `state`, so
// that the caller sees the program after every step.
#pragma once

#include <string>
#include <vector>

#include "game/table.h" // where the cards lie in the main window
#include "support/program_state.h"
#include "support/runner_process.h"

namespace support {

class Session {
public:
    Session(std::string program, std::string dataDir, std::string errorFile)
        : program_(std::move(program)), dataDir_(std::move(dataDir)), errorFile_(std::move(errorFile)) {}

    // Starts the program with its clock at `epoch` and reads its first state (see
    // RunnerProcess::start for the limit).
    bool start(long long epoch, long fileSizeLimit = -1);
    // Starts it without waiting for anything.
    bool launch(long long epoch);
    // Sends one line without waiting for an answer.
    bool sendOnly(const std::string& line) { return process_.send(line); }
    // Sends one line and then asks for the state. False when the program ended instead
    // (`exitLine` then holds N of its "exit N") or gave no proper answer (see `error`).
    bool step(const std::string& line);
    // A runner command that answers with one line (check-repaint).
    bool ask(const std::string& line, std::string& answer);
    // Sets the calendar clock of the program.
    bool setClock(long long seconds);

    // Ends the input and waits for the exit; returns the wait status.
    int finish();
    // Waits for the exit of a program that ended by itself.
    int waitForExit();
    void kill9() { process_.kill9(); }
    pid_t pid() const { return process_.pid(); }

    const ProgramState& state() const { return state_; }
    long long clock() const { return clock_; }
    bool ended() const { return ended_; }
    int exitLine() const { return exitLine_; }
    const std::string& error() const { return error_; }
    std::string errorOutput() const; // what the program wrote to standard error
    const std::string& dataDir() const { return dataDir_; }

    // Time allowed for one answer: generous, since sanitizer builds are slow.
    int answerMillis = 60000;

private:
    bool readState();

    std::string program_, dataDir_, errorFile_;
    RunnerProcess process_;
    ProgramState state_;
    long long clock_ = 0;
    bool ended_ = false;
    int exitLine_ = -1;
    std::string error_;
};

// The input that plays one card the rules allow now, or draws from the stock; empty when
// the game is over.
std::string greedyMove(const ProgramState& s);

} // namespace support
