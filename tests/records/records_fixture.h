// Shared pieces of the records tests: a directory of their own as the current directory,
// file bytes and record builders.
#pragma once

#include <cstdint>
#include <memory>
#include <gtest/gtest.h>
#include <string>
#include <sys/types.h>

#include "records/score_table.h"
#include "support/file_holder.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace recordstest {

// Each test runs in a fresh directory that is the current directory, with the program's
// state as it is at start-up: the table all zero bytes, no name, the option on.
class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    const std::string& dir() const { return folder_->path(); }

private:
    std::unique_ptr<support::TempFolder> folder_;
    std::string previous_;
};

using support::fileExists;
using support::FileHolder;
using support::readFile;
using support::writeFile;

void makeReadOnly(const std::string& path);

// A record as the game makes it: the name, its NUL and zero bytes after it.
ScoreRecord makeRecord(const char* name, int score, int year, int month, int day);
std::string bytesOf(const void* data, size_t size);
std::string recordBytes(const ScoreRecord& record);
// Ten records; positions past the list are empty entries as the game makes them.
std::string tableBytes(std::initializer_list<ScoreRecord> records);
std::string emptyEntryBytes(); // 52 zero bytes but 0x1D 0x00 at 34
int16_t storedScore(const std::string& file, int position);

// Runs `body` in a child process that cannot grow any file past `limit` bytes, as on a
// full disk; returns the child's exit status (0 when the body returned normally).
int withFileSizeLimit(long limit, void (*body)());

} // namespace recordstest
