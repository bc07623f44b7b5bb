// Shared pieces of the records tests: a directory of their own as the current directory,
// file bytes, record builders and a process that holds a file open.
#pragma once

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <sys/types.h>

#include "records/score_table.h"

namespace recordstest {

// Each test runs in a fresh directory that is the current directory, with the program's
// state as it is at start-up: the table all zero bytes, no name, the option on.
class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    std::string previous_;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);
void makeReadOnly(const std::string& path);

// A record as the game makes it: the name, its NUL and zero bytes after it.
ScoreRecord makeRecord(const char* name, int score, int year, int month, int day);
std::string bytesOf(const void* data, size_t size);
std::string recordBytes(const ScoreRecord& record);
// Ten records; positions past the list are empty entries as the game makes them.
std::string tableBytes(std::initializer_list<ScoreRecord> records);
std::string emptyEntryBytes(); // 52 zero bytes but 0x1D 0x00 at 34
int16_t storedScore(const std::string& file, int position);

// A child process that opens a file without sharing and holds it until released, or for a
// given time. The constructor returns once the file is held.
class FileHolder {
public:
    explicit FileHolder(const char* name, int holdMillis = -1);
    ~FileHolder();
    FileHolder(const FileHolder&) = delete;
    FileHolder& operator=(const FileHolder&) = delete;
    bool held() const { return held_; }
    void release();

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool held_ = false;
    bool timed_ = false;
};

// Runs `body` in a child process that cannot grow any file past `limit` bytes, as on a
// full disk; returns the child's exit status (0 when the body returned normally).
int withFileSizeLimit(long limit, void (*body)());

} // namespace recordstest
