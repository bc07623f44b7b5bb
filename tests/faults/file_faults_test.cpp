// Data files that another process holds, or that are folders: the program keeps running,
// says nothing, and never writes a table it could not read over one that holds scores.
#include <filesystem>
#include <memory>

#include "fault_fixture.h"

using namespace faults;
using support::readFile;
using support::ScoreModel;
using support::Session;
using support::writeFile;

namespace fs = std::filesystem;

namespace {

const long long epoch = 1111111111;

class FileFaults : public ::testing::Test {
protected:
    std::string scorePath() const { return data_.path() + "/KavroSco.dat"; }
    std::string prefsPath() const { return data_.path() + "/KavroPrf.dat"; }
    Session newSession() { return Session(headlessProgram(), data_.path(), logs_.path() + "/stderr"); }

    // The stored table must be `before`, or `before` with the last game's entry.
    void expectOldOrEntered(const ScoreModel& before, bool prompted, long score, const char* name, long long when) {
        std::string stored = readFile(scorePath());
        ScoreModel entered = before;
        int rank = before.rank(static_cast<int>(score));
        if (prompted) {
            ASSERT_GE(rank, 0) << "the prompt opened for a score the stored table does not take";
            entered.insert(support::Entry{name, static_cast<int16_t>(score), support::systemTimeOf(when)}, rank);
            EXPECT_EQ(support::compareScoreFile(stored, entered), "");
        } else {
            EXPECT_LT(rank, 0) << "score " << score << " enters the stored table, but no prompt opened";
            EXPECT_EQ(support::compareScoreFile(stored, before), "");
        }
    }

    TempFolder data_, logs_;
};

// Held from before the start to after the exit: nothing can be read, so nothing is written.
TEST_F(FileFaults, AFileHeldThroughoutKeepsItsScores) {
    ScoreModel table = sampleTable(10, -3);
    writeFile(scorePath(), table.bytes());
    std::string before = table.bytes();
    {
        FileHolder holder(scorePath());
        ASSERT_TRUE(holder.held());
        Session session = newSession();
        ASSERT_TRUE(session.start(epoch)) << session.error();
        bool prompted = false;
        ASSERT_TRUE(playOneGame(session, "Intruder", prompted));
        EXPECT_TRUE(prompted) << "the table in memory is the empty one";
        // Clear Low Scores cannot delete a held file either.
        ASSERT_TRUE(session.step("key alt+o") && session.step("key down") && session.step("key enter"));
        ASSERT_EQ(session.state().active, "Low Scores");
        ASSERT_TRUE(session.step("key tab") && session.step("key space"));
        EXPECT_EQ(session.state().active, "Kavro");
        EXPECT_TRUE(endedCleanly(session, session.finish()));
        EXPECT_EQ(readFile(scorePath()), before);
    }
    // Free again: the next run reads the scores, and its entry goes among them.
    Session session = newSession();
    ASSERT_TRUE(session.start(epoch + 5)) << session.error();
    bool prompted = false;
    ASSERT_TRUE(playOneGame(session, "Later", prompted));
    long score = session.state().pyramidCount;
    EXPECT_TRUE(endedCleanly(session, session.finish()));
    expectOldOrEntered(table, prompted, score, "Later", epoch + 5);
}

// Held for a moment at the start, as by another copy of the program saving: it is waited for.
TEST_F(FileFaults, AFileHeldForAMomentIsReadOnceFree) {
    ScoreModel table = sampleTable(10, -2);
    writeFile(scorePath(), table.bytes());
    FileHolder holder(scorePath(), 300);
    ASSERT_TRUE(holder.held());
    Session session = newSession();
    ASSERT_TRUE(session.start(epoch)) << session.error();
    bool prompted = false;
    ASSERT_TRUE(playOneGame(session, "Patient", prompted));
    long score = session.state().pyramidCount;
    EXPECT_TRUE(endedCleanly(session, session.finish()));
    expectOldOrEntered(table, prompted, score, "Patient", epoch);
}

// Held through the start, free by the end of the game: the game's end reads it again, so the
// rank and the stored table are the true ones.
TEST_F(FileFaults, AFileHeldAtTheStartIsReadAgainAtTheEndOfTheGame) {
    for (int filled : {10, 4}) {
        SCOPED_TRACE(std::to_string(filled) + " stored entries");
        ScoreModel table = sampleTable(filled, filled == 10 ? -4 : 2);
        writeFile(scorePath(), table.bytes());
        Session session = newSession();
        {
            FileHolder holder(scorePath());
            ASSERT_TRUE(holder.held());
            ASSERT_TRUE(session.start(epoch + filled)) << session.error();
        }
        bool prompted = false;
        ASSERT_TRUE(playOneGame(session, "Reader", prompted));
        long score = session.state().pyramidCount;
        EXPECT_TRUE(endedCleanly(session, session.finish()));
        expectOldOrEntered(table, prompted, score, "Reader", epoch + filled);
    }
}

// Held until the name prompt is open: the prompt came from the empty table in memory, but
// the entry must go into the table the file holds, read again once it is free.
TEST_F(FileFaults, AFileHeldUntilTheNamePromptIsReadBeforeTheEntry) {
    for (int filled : {10, 5}) {
        SCOPED_TRACE(std::to_string(filled) + " stored entries");
        ScoreModel table = sampleTable(filled, -6);
        writeFile(scorePath(), table.bytes());
        Session session = newSession();
        auto holder = std::make_unique<FileHolder>(scorePath());
        ASSERT_TRUE(holder->held());
        ASSERT_TRUE(session.start(epoch)) << session.error();
        ASSERT_TRUE(playToTheEnd(session));
        ASSERT_EQ(session.state().active, "Low Score!!!") << "the table in memory is the empty one";
        long score = session.state().pyramidCount;
        holder.reset();
        ASSERT_TRUE(session.step("type Waiting") && session.step("key enter"));
        EXPECT_EQ(session.state().active, "Low Scores");
        EXPECT_TRUE(endedCleanly(session, session.finish()));

        ScoreModel expected = table;
        int rank = table.rank(static_cast<int>(score));
        if (rank >= 0)
            expected.insert(support::Entry{"Waiting", static_cast<int16_t>(score), support::systemTimeOf(epoch)}, rank);
        EXPECT_EQ(support::compareScoreFile(readFile(scorePath()), expected), "");
    }
}

// Two copies of the program on the same files, each ending a game after the other read the
// table: the second entry must not write away the first.
TEST_F(FileFaults, TwoCopiesAtOnceKeepBothEntries) {
    ScoreModel table = sampleTable(4, 20);
    writeFile(scorePath(), table.bytes());
    Session first = newSession(), second(headlessProgram(), data_.path(), logs_.path() + "/stderr-2");
    ASSERT_TRUE(first.start(epoch)) << first.error();
    ASSERT_TRUE(second.start(epoch + 7)) << second.error();
    bool firstPrompted = false, secondPrompted = false;
    ASSERT_TRUE(playOneGame(first, "First", firstPrompted));
    long firstScore = first.state().pyramidCount;
    ASSERT_TRUE(playOneGame(second, "Second", secondPrompted));
    long secondScore = second.state().pyramidCount;
    EXPECT_TRUE(firstPrompted && secondPrompted) << "six empty entries take every score";
    EXPECT_TRUE(endedCleanly(first, first.finish()));
    EXPECT_TRUE(endedCleanly(second, second.finish()));

    ScoreModel expected = table;
    expected.insert(support::Entry{"First", static_cast<int16_t>(firstScore), support::systemTimeOf(epoch)},
                    expected.rank(static_cast<int>(firstScore)));
    expected.insert(support::Entry{"Second", static_cast<int16_t>(secondScore), support::systemTimeOf(epoch + 7)},
                    expected.rank(static_cast<int>(secondScore)));
    EXPECT_EQ(support::compareScoreFile(readFile(scorePath()), expected), "");
}

TEST_F(FileFaults, FilesThatAreFoldersAreLeftAlone) {
    fs::create_directory(scorePath());
    fs::create_directory(prefsPath());
    writeFile(scorePath() + "/inside", "kept");
    Session session = newSession();
    ASSERT_TRUE(session.start(epoch)) << session.error();
    bool prompted = false;
    ASSERT_TRUE(playOneGame(session, "Folder", prompted));
    EXPECT_TRUE(prompted);
    ASSERT_TRUE(session.step("key ctrl+s"));
    ASSERT_TRUE(session.step("key alt+o") && session.step("key down") && session.step("key enter"));
    ASSERT_TRUE(session.step("key tab") && session.step("key space")); // Clear Low Scores
    EXPECT_TRUE(endedCleanly(session, session.finish()));
    EXPECT_TRUE(fs::is_directory(scorePath()));
    EXPECT_TRUE(fs::is_directory(prefsPath()));
    EXPECT_EQ(readFile(scorePath() + "/inside"), "kept");
}

// Replaced by a folder while the program runs: the entry stays in memory, and the table
// moved aside is untouched.
TEST_F(FileFaults, AFileReplacedByAFolderDuringTheRun) {
    ScoreModel table = sampleTable(3, 5);
    writeFile(scorePath(), table.bytes());
    Session session = newSession();
    ASSERT_TRUE(session.start(epoch)) << session.error();
    fs::rename(scorePath(), data_.path() + "/moved.dat");
    fs::create_directory(scorePath());
    bool prompted = false;
    ASSERT_TRUE(playOneGame(session, "Mover", prompted));
    EXPECT_TRUE(prompted) << "seven empty entries take every score";
    EXPECT_TRUE(endedCleanly(session, session.finish()));
    EXPECT_TRUE(fs::is_directory(scorePath()));
    EXPECT_EQ(readFile(data_.path() + "/moved.dat"), table.bytes());
}

} // namespace
