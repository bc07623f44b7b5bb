// kavro-headless as a child process, the one way the tests start it: commands in through
// a pipe (or from a file), its lines out through another, its errors into a file.
#pragma once

#include <string>
#include <sys/types.h>

namespace support {

// The headless runner of this build.
std::string headlessProgram();

class RunnerProcess {
public:
    RunnerProcess() = default;
    ~RunnerProcess();
    RunnerProcess(const RunnerProcess&) = delete;
    RunnerProcess& operator=(const RunnerProcess&) = delete;

    // Starts `program --epoch EPOCH` in `workDir`; its standard error goes to `errorFile`.
    // A `fileSizeLimit` of 0 or more keeps every file it writes to at most that many bytes,
    // as a disk that takes no more (the write past it fails; the program is not stopped).
    // With an `inputFile`, the commands come from it instead of send().
    bool start(const std::string& program, long long epoch, const std::string& workDir, const std::string& errorFile,
               long fileSizeLimit = -1, const std::string& inputFile = "");
    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // False once the program stopped reading.
    bool send(const std::string& line);
    // The next line of output; false at its end or when none came within `timeoutMillis`
    // (then timedOut() tells which).
    bool readLine(std::string& line, int timeoutMillis);
    bool timedOut() const { return timedOut_; }
    // Ends the input, as the end of a script.
    void closeInput();
    // Waits for the exit and returns the wait status, or -1 when it did not come in time.
    int waitExit(int timeoutMillis);
    void kill9();

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffered_;
    bool timedOut_ = false;
};

// "exited with 0", "killed by signal 6", ... for a wait status.
std::string describeStatus(int status);

} // namespace support
