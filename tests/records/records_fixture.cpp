/*
 * Puts each records test in a temporary directory with the program's globals at their start-up
 * values, and builds the bytes its files are compared with. A record from makeRecord is copied
 * byte for byte by recordBytes, and tableBytes joins such copies and pads them with empty entries.
 * The current directory and the globals belong to the whole process, so only one such test can run
 * in it at a time.
 */
#include "records_fixture.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/player.h"
#include "game/table.h"

namespace fs = std::filesystem;

namespace recordstest {

void RecordsTest::SetUp() {
    folder_ = std::make_unique<support::TempFolder>("kavro-records");
    previous_ = fs::current_path().string();
    fs::current_path(dir());
    memset(scoreTable, 0, sizeof(ScoreTable));
    scoreFileUnread = 0;
    playerName[0] = '\0';
    showPlayable = 1;
}

void RecordsTest::TearDown() {
    // Leaves the directory before it is released.
    fs::current_path(previous_);
    folder_.reset();
}

void makeReadOnly(const std::string& path) {
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

ScoreRecord makeRecord(const char* name, int score, int year, int month, int day) {
    ScoreRecord r;
    // Records are compared as raw bytes, so every byte not set below must be zero.
    memset(&r, 0, sizeof r);
    strncpy(r.name, name, sizeof r.name - 1);
    r.score = static_cast<SHORT>(score);
    r.date.wYear = static_cast<WORD>(year);
    r.date.wMonth = static_cast<WORD>(month);
    r.date.wDay = static_cast<WORD>(day);
    r.date.wHour = 12;
    return r;
}

std::string bytesOf(const void* data, size_t size) { return std::string(static_cast<const char*>(data), size); }

std::string recordBytes(const ScoreRecord& record) { return bytesOf(&record, sizeof record); }

std::string emptyEntryBytes() {
    std::string bytes(52, '\0');
    // The low byte of the score, 29.
    bytes[34] = 0x1D;
    return bytes;
}

std::string tableBytes(std::initializer_list<ScoreRecord> records) {
    std::string bytes;
    for (const ScoreRecord& r : records) bytes += recordBytes(r);
    while (bytes.size() < 520) bytes += emptyEntryBytes();
    return bytes;
}

int16_t storedScore(const std::string& file, int position) {
    int16_t score;
    // Reads the score of entry 1, for example, from byte 86; `file` must reach that far.
    memcpy(&score, file.data() + position * 52 + 34, 2);
    return score;
}

int withFileSizeLimit(long limit, void (*body)()) {
    pid_t child = fork();
    if (child == 0) {
        // The signal's default action would kill the child; ignored, it lets the write fail with
        // an error instead.
        signal(SIGXFSZ, SIG_IGN);
        rlimit r{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
        setrlimit(RLIMIT_FSIZE, &r);
        body();
        // Skips the exit handlers and stream buffers inherited from the parent.
        _exit(0);
    }
    int status = -1;
    waitpid(child, &status, 0);
    // A child killed by signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace recordstest
