// Pieces of the fault tests: a data folder on a file system made for the test (small, full
// or read-only) and games played to their end through kavro-headless.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <sys/types.h>

#include "support/data_files.h"
#include "support/file_holder.h"
#include "support/files.h"
#include "support/runner_process.h"
#include "support/session.h"
#include "support/temp_folder.h"

namespace faults {

using support::FileHolder;
using support::headlessProgram;
using support::TempFolder;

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

// A table of `filled` entries with distinct names and dates; the rest empty.
support::ScoreModel sampleTable(int filled, int firstScore);

// Plays the best card the rules allow, else draws, until the game is over. Returns false
// (with a message) when a step fails.
::testing::AssertionResult playToTheEnd(support::Session& session);

// Plays a game to its end; when its score enters, types `name` into the prompt, confirms
// it and closes the list. `prompted` tells whether the prompt opened.
::testing::AssertionResult playOneGame(support::Session& session, const std::string& name, bool& prompted);

// The run has ended cleanly: exit status 0, nothing on standard error.
::testing::AssertionResult endedCleanly(support::Session& session, int status);

} // namespace faults
