/*
 * Drives one runner process in lock step: after a start or an input it sends `state` and takes in
 * one answer, which becomes a parsed state, an exit number or an error text. Once ended_ is set,
 * step, ask and setClock refuse to send, and start or launch clears it again. finish closes the
 * input first, whereas waitForExit relies on the program leaving by itself.
 */
#include "support/session.h"

#include "support/files.h"
#include "support/rules.h"

namespace support {

bool Session::launch(long long epoch) {
    ended_ = false;
    exitLine_ = -1;
    error_.clear();
    clock_ = epoch;
    return process_.start(program_, epoch, dataDir_, errorFile_);
}

bool Session::start(long long epoch, long fileSizeLimit) {
    ended_ = false;
    exitLine_ = -1;
    error_.clear();
    clock_ = epoch;
    if (!process_.start(program_, epoch, dataDir_, errorFile_, fileSizeLimit)) {
        error_ = "cannot start " + program_;
        return false;
    }
    if (!process_.send("state")) return false;
    return readState();
}

bool Session::readState() {
    std::string line;
    for (;;) {
        if (!process_.readLine(line, answerMillis)) {
            error_ = process_.timedOut() ? "no answer within " + std::to_string(answerMillis / 1000) + " s"
                                         : "the output ended";
            ended_ = true;
            return false;
        }
        // For "exit 3" the digits begin at offset 5, so exitLine_ becomes 3; error_ stays as it
        // was.
        if (line.rfind("exit ", 0) == 0) {
            exitLine_ = std::atoi(line.c_str() + 5);
            ended_ = true;
            return false;
        }
        if (!line.empty() && line[0] == '{') {
            // A state that does not parse leaves ended_ false, as the process may still be
            // running.
            if (!parseState(line, state_, error_)) {
                error_ = "a state line that does not parse (" + error_ + "): " + line;
                return false;
            }
            return true;
        }
        error_ = "an unexpected line: " + line;
        return false;
    }
}

bool Session::step(const std::string& line) {
    if (ended_) return false;
    // A program that ends at this input stops reading: its last lines still tell how.
    if (process_.send(line)) process_.send("state");
    return readState();
}

bool Session::ask(const std::string& line, std::string& answer) {
    if (ended_ || !process_.send(line)) return false;
    if (!process_.readLine(answer, answerMillis)) {
        error_ = "no answer to " + line;
        ended_ = true;
        return false;
    }
    return true;
}

bool Session::setClock(long long seconds) {
    if (ended_ || !process_.send("clock " + std::to_string(seconds))) return false;
    clock_ = seconds;
    return true;
}

int Session::finish() {
    process_.closeInput();
    return waitForExit();
}

int Session::waitForExit() {
    ended_ = true;
    int status = process_.waitExit(answerMillis);
    // After -1 the process is killed and waited for once more, for up to 5000 ms; the caller still
    // gets -1.
    if (status == -1) {
        process_.kill9();
        process_.waitExit(5000);
    }
    return status;
}

std::string Session::errorOutput() const { return readFile(errorFile_); }

std::string greedyMove(const ProgramState& s) {
    if (gameOver(s)) return "";
    std::set<int> playable = playableIds(s);
    // Searches from the bottom row up and left to right, where row r has r + 1 slots and a
    // negative id is passed over.
    for (int row = 6; row >= 0; row--)
        for (int column = 0; column <= row; column++) {
            int id = s.pyramid[static_cast<size_t>(slotIndex(row, column))];
            if (id >= 0 && playable.count(id))
                return "click " + std::to_string(slotLeft(row, column) + 20) + " " + std::to_string(slotTop(row) + 30);
        }
    return "click " + std::to_string(stockViewX + 20) + " " + std::to_string(stockViewY + 30);
}

} // namespace support
