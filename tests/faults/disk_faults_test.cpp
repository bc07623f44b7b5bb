// Data folders that refuse writes: read-only, full, or taking only a few bytes per file.
// The program keeps running and says nothing, and the stored scores stay as they were or
// become the new table, never a torn or emptied one.
#include <filesystem>
#include <unistd.h>

#include "fault_fixture.h"

using namespace faults;
using support::PrefsModel;
using support::readFile;
using support::ScoreModel;
using support::Session;
using support::writeFile;

namespace {

const long long epoch = 1234567890;

std::string prefsBytes(int option, const std::string& name) {
    std::string bytes(104, '\0');
    bytes[0] = static_cast<char>(option);
    bytes.replace(4, name.size(), name);
    return bytes;
}

// A data folder whose files and folder cannot be written: a read-only mount for root
// (whom permissions do not stop), permissions for anyone else.
class ReadOnlyFolder {
public:
    ReadOnlyFolder() : disk_(1 << 20) {}
    const std::string& path() const { return disk_.mounted() ? disk_.path() : plain_.path(); }
    bool usable() const { return disk_.mounted() || geteuid() != 0; }
    std::string whyNot() const { return disk_.whyNot(); }
    bool seal() {
        if (disk_.mounted()) return disk_.makeReadOnly();
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(plain_.path()))
            fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(plain_.path(), fs::perms::owner_read | fs::perms::owner_exec);
        return true;
    }
    ~ReadOnlyFolder() {
        if (!disk_.mounted()) std::filesystem::permissions(plain_.path(), std::filesystem::perms::owner_all);
    }

private:
    SmallDisk disk_;
    TempFolder plain_;
};

TEST(DiskFaults, AReadOnlyFolderKeepsItsFilesAndTheGameGoesOn) {
    for (bool withFiles : {true, false}) {
        SCOPED_TRACE(withFiles ? "with both files" : "without files");
        ReadOnlyFolder folder;
        if (!folder.usable()) GTEST_SKIP() << folder.whyNot();
        std::string scores = sampleTable(6, 3).bytes();
        std::string prefs = prefsBytes(0, "Old Name");
        if (withFiles) {
            writeFile(folder.path() + "/KavroSco.dat", scores);
            writeFile(folder.path() + "/KavroPrf.dat", prefs);
        }
        ASSERT_TRUE(folder.seal());

        TempFolder logs;
        Session session(headlessProgram(), folder.path(), logs.path() + "/stderr");
        ASSERT_TRUE(session.start(epoch)) << session.error();
        // Neither file can be opened: the settings and the table are those of a first start.
        EXPECT_EQ(session.state().showPlayable, 1);
        EXPECT_EQ(session.state().playerName, "");
        bool prompted = false;
        ASSERT_TRUE(playOneGame(session, "New Name", prompted));
        EXPECT_TRUE(prompted) << "the empty table in memory takes every score";
        ASSERT_TRUE(session.step("key ctrl+s")); // a save of the option that cannot happen
        EXPECT_TRUE(endedCleanly(session, session.finish()));

        if (withFiles) {
            EXPECT_EQ(readFile(folder.path() + "/KavroSco.dat"), scores);
            EXPECT_EQ(readFile(folder.path() + "/KavroPrf.dat"), prefs);
        } else {
            EXPECT_FALSE(std::filesystem::exists(folder.path() + "/KavroSco.dat"));
            EXPECT_FALSE(std::filesystem::exists(folder.path() + "/KavroPrf.dat"));
        }
    }
}

// A full disk: files that exist are written in place, new ones stay empty. Once there is
// room again, the next run starts the table afresh from the empty file.
TEST(DiskFaults, AFullDiskLeavesEveryFileWholeAndTheNextRunRecovers) {
    SmallDisk disk(64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
    TempFolder logs;
    ASSERT_GT(disk.fill(), 0);

    Session session(headlessProgram(), disk.path(), logs.path() + "/stderr");
    ASSERT_TRUE(session.start(epoch)) << session.error();
    bool prompted = false;
    ASSERT_TRUE(playOneGame(session, "Nobody", prompted));
    EXPECT_TRUE(prompted);
    ASSERT_TRUE(session.step("key ctrl+s"));
    EXPECT_TRUE(endedCleanly(session, session.finish()));
    // Created, but nothing could be written into them.
    EXPECT_EQ(readFile(disk.path() + "/KavroSco.dat"), "");
    EXPECT_EQ(readFile(disk.path() + "/KavroPrf.dat"), "");

    disk.freeSpace();
    ASSERT_TRUE(session.start(epoch + 100)) << session.error();
    ASSERT_TRUE(playOneGame(session, "Somebody", prompted));
    ASSERT_TRUE(prompted);
    long score = session.state().pyramidCount;
    EXPECT_TRUE(endedCleanly(session, session.finish()));
    ScoreModel expected;
    support::Entry entry{"Somebody", static_cast<int16_t>(score), support::systemTimeOf(epoch + 100)};
    expected.insert(entry, 0);
    EXPECT_EQ(support::compareScoreFile(readFile(disk.path() + "/KavroSco.dat"), expected), "");
    EXPECT_EQ(support::comparePrefsFile(readFile(disk.path() + "/KavroPrf.dat"), PrefsModel{true, 1, "Somebody"}), "");
}

TEST(DiskFaults, AFullDiskStillTakesAnEntryIntoFilesThatHaveTheirRoom) {
    SmallDisk disk(64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
    TempFolder logs;
    ScoreModel table = sampleTable(6, 3);
    writeFile(disk.path() + "/KavroSco.dat", table.bytes());
    writeFile(disk.path() + "/KavroPrf.dat", prefsBytes(1, "Old Name"));
    ASSERT_GT(disk.fill(), 0);

    Session session(headlessProgram(), disk.path(), logs.path() + "/stderr");
    ASSERT_TRUE(session.start(epoch)) << session.error();
    EXPECT_EQ(session.state().playerName, "Old Name");
    bool prompted = false;
    ASSERT_TRUE(playOneGame(session, "New Name", prompted));
    ASSERT_TRUE(prompted) << "four empty entries take every score";
    long score = session.state().pyramidCount;
    EXPECT_TRUE(endedCleanly(session, session.finish()));

    ScoreModel entered = table;
    entered.insert(support::Entry{"New Name", static_cast<int16_t>(score), support::systemTimeOf(epoch)},
                   table.rank(static_cast<int>(score)));
    std::string stored = readFile(disk.path() + "/KavroSco.dat");
    EXPECT_TRUE(support::compareScoreFile(stored, entered).empty() || stored == table.bytes())
        << "neither the old table nor the new: " << support::compareScoreFile(stored, entered);
    EXPECT_EQ(support::compareScoreFile(stored, entered), "") << "an overwrite in place needs no room";
}

// Every file may grow to 100 bytes only: each write that must go further stops short, and
// the file has to keep exactly what it held, at its length.
TEST(DiskFaults, WritesThatStopShortLeaveTheFilesAsTheyWere) {
    TempFolder data, logs;
    std::string shortTable = sampleTable(1, 7).bytes().substr(0, 60);
    struct Case {
        const char* name;
        bool scoreFile;
        bool prefsFile;
    } cases[] = {{"no files", false, false}, {"a 60-byte table and 50 bytes of settings", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(data.path() + "/KavroSco.dat");
        std::filesystem::remove(data.path() + "/KavroPrf.dat");
        if (c.scoreFile) writeFile(data.path() + "/KavroSco.dat", shortTable);
        if (c.prefsFile) writeFile(data.path() + "/KavroPrf.dat", prefsBytes(1, "Kept").substr(0, 50));
        std::string scoresBefore = c.scoreFile ? shortTable : "";
        std::string prefsBefore = c.prefsFile ? prefsBytes(1, "Kept").substr(0, 50) : "";

        Session session(headlessProgram(), data.path(), logs.path() + "/stderr");
        ASSERT_TRUE(session.start(epoch, 100)) << session.error();
        bool prompted = false;
        ASSERT_TRUE(playOneGame(session, "Short", prompted));
        ASSERT_TRUE(session.step("key ctrl+s"));
        ASSERT_TRUE(session.step("key ctrl+s"));
        EXPECT_TRUE(endedCleanly(session, session.finish()));
        EXPECT_EQ(readFile(data.path() + "/KavroSco.dat"), scoresBefore);
        EXPECT_EQ(readFile(data.path() + "/KavroPrf.dat"), prefsBefore);
    }
}

} // namespace
