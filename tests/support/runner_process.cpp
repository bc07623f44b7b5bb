/*
 * Runs a program as a child with its three standard streams redirected and exchanges lines with
 * it. start forks and wires the pipes, send writes a line, and readLine gathers output in
 * buffered_ until a whole line is there. The descriptors and pid_ are -1 when there is nothing to
 * use. waitExit also closes both pipe ends, so output that is wanted must be read before it.
 */
#include "support/runner_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace support {

RunnerProcess::~RunnerProcess() {
    if (pid_ > 0) {
        // Killed first, so the wait is short, and then reaped, so no zombie is left.
        kill9();
        waitExit(5000);
    }
    closeInput();
    if (out_ >= 0) close(out_);
}

std::string headlessProgram() { return KAVRO_HEADLESS_PATH; }

bool RunnerProcess::start(const std::string& program, long long epoch, const std::string& workDir,
                          const std::string& errorFile, long fileSizeLimit, const std::string& inputFile) {
    std::signal(SIGPIPE, SIG_IGN); // a program that died shows as a failed write
    int toChild[2], fromChild[2];
    // The dup2 copies lose close-on-exec, so the program gets only its standard streams. A copy of
    // the input's write end in another child would keep the input open after closeInput.
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) return false;
    std::string epochText = std::to_string(epoch);
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // Opened before chdir, so relative names of these two files start from the parent's
        // folder, while a relative program path starts from workDir.
        int error = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        int input = inputFile.empty() ? toChild[0] : open(inputFile.c_str(), O_RDONLY | O_CLOEXEC);
        if (fileSizeLimit >= 0) {
            rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
            std::signal(SIGXFSZ, SIG_IGN); // kept across exec: a write past the limit just fails
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
        }
        if (chdir(workDir.c_str()) != 0 || error < 0 || input < 0 || dup2(input, 0) < 0 || dup2(fromChild[1], 1) < 0 ||
            dup2(error, 2) < 0)
            _exit(127);
        execl(program.c_str(), program.c_str(), "--epoch", epochText.c_str(), static_cast<char*>(nullptr));
        // The parent's start returns true all the same; a failed setup or exec shows only in the
        // exit status.
        _exit(127);
    }
    // With fromChild[1] open here, readLine would never see the end of the output; with toChild[0]
    // open, a write to a dead program would not fail.
    close(toChild[0]);
    close(fromChild[1]);
    in_ = toChild[1];
    if (!inputFile.empty()) closeInput();
    out_ = fromChild[0];
    pid_ = pid;
    buffered_.clear();
    return true;
}

bool RunnerProcess::send(const std::string& line) {
    if (in_ < 0) return false;
    std::string text = line + "\n";
    size_t done = 0;
    // A pipe may take only part of the text, so the rest is sent in further rounds.
    while (done < text.size()) {
        ssize_t n = write(in_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool RunnerProcess::readLine(std::string& line, int timeoutMillis) {
    timedOut_ = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMillis);
    for (;;) {
        // Buffered lines come before the clock and the pipe, so one read can answer several calls,
        // even with a timeout of 0.
        size_t end = buffered_.find('\n');
        if (end != std::string::npos) {
            line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return true;
        }
        if (out_ < 0) return false;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut_ = true;
            return false;
        }
        pollfd p{out_, POLLIN, 0};
        int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        // After a poll that timed out, the check at the top of the loop sets timedOut_.
        if (ready <= 0) continue;
        char chunk[65536];
        ssize_t n = read(out_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            close(out_);
            out_ = -1;
            // A last line without its newline is still delivered; the next call finds out_ at -1
            // and returns false.
            if (!buffered_.empty()) {
                line = buffered_;
                buffered_.clear();
                return true;
            }
            return false;
        }
        buffered_.append(chunk, static_cast<size_t>(n));
    }
}

void RunnerProcess::closeInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
}

int RunnerProcess::waitExit(int timeoutMillis) {
    if (pid_ <= 0) return -1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMillis);
    for (;;) {
        int status = 0;
        pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // Once reaped, the number may go to another process, which kill9 must not hit.
            pid_ = -1;
            closeInput();
            if (out_ >= 0) {
                close(out_);
                out_ = -1;
            }
            return status;
        }
        if (std::chrono::steady_clock::now() >= deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void RunnerProcess::kill9() {
    if (pid_ > 0) kill(pid_, SIGKILL);
}

std::string describeStatus(int status) {
    if (status == -1) return "still running";
    if (WIFEXITED(status)) return "exited with " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    return "status " + std::to_string(status);
}

} // namespace support
