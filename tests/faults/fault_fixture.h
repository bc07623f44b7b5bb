// Pieces of the fault tests: a data folder on a file system made for the test (small, full
// or read-only), a process that holds a file locked, and games played to their end through
// kavro-headless.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <sys/types.h>

#include "data_files.h"
#include "session.h"

namespace faults {

std::string headlessProgram();

// A fresh folder under the temporary directory, removed at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A tmpfs of `bytes` mounted on a folder of its own; only root with the right to mount
// gets one (mounted() tells).
class SmallDisk {
public:
    explicit SmallDisk(long bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }
    const std::string& path() const { return folder_.path(); }
    const std::string& whyNot() const { return whyNot_; }
    // Fills what is left with a file of its own; returns the bytes it took.
    long fill();
    void freeSpace();
    // Makes the whole file system read-only, files and folder alike.
    bool makeReadOnly();

private:
    TempFolder folder_;
    bool mounted_ = false;
    std::string whyNot_;
};

// A child process that holds a file with both kinds of whole-file lock a program may take
// for exclusive use (flock and an open-file-description lock), until released, or for
// `holdMillis` when that is 0 or more. The constructor returns once the file is held.
class LockHolder {
public:
    explicit LockHolder(const std::string& path, int holdMillis = -1);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    bool holding() const { return holding_; }
    void release();

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool holding_ = false;
};

// A table of `filled` entries with distinct names and dates; the rest empty.
soak::ScoreModel sampleTable(int filled, int firstScore);

// Plays the best card the rules allow, else draws, until the game is over. Returns false
// (with a message) when a step fails.
::testing::AssertionResult playToTheEnd(soak::Session& session);

// Plays a game to its end; when its score enters, types `name` into the prompt, confirms
// it and closes the list. `prompted` tells whether the prompt opened.
::testing::AssertionResult playOneGame(soak::Session& session, const std::string& name, bool& prompted);

// The run has ended cleanly: exit status 0, nothing on standard error.
::testing::AssertionResult endedCleanly(soak::Session& session, int status);

} // namespace faults
