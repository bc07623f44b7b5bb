// The program killed (SIGKILL) at random moments: while it starts and creates its files,
// while it saves an entry, while it clears the table. Whatever the moment, each file holds
// the old contents or the new, never a torn or an emptied table where scores were.
//
// KAVRO_FAULT_KILLS sets the number of kills (default 40).
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "fault_fixture.h"

using namespace faults;
using support::compareScoreFile;
using support::PrefsModel;
using support::readFile;
using support::ScoreModel;
using support::Session;
using support::writeFile;

namespace fs = std::filesystem;

namespace {

int killCount() {
    const char* text = std::getenv("KAVRO_FAULT_KILLS");
    int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 40;
}

// Most kills come within a fraction of a millisecond of the input that makes the program
// write, where its writes are; the rest later.
std::chrono::microseconds killDelay(std::mt19937& random) {
    return std::chrono::microseconds(random() % 4 == 0 ? random() % 8000 : random() % 400);
}

// What the score file may hold: the table, or (for a file never written) nothing yet.
bool holdsTable(const std::string& bytes, const ScoreModel& table, bool mayBeAbsent) {
    if (mayBeAbsent && bytes.empty()) return true;
    return compareScoreFile(bytes, table).empty();
}

TEST(KilledProgram, EveryFileIsTheOldOrTheNewWheneverTheProgramDies) {
    TempFolder data, logs;
    const std::string scorePath = data.path() + "/KavroSco.dat";
    const std::string prefsPath = data.path() + "/KavroPrf.dat";
    std::mt19937 random(20261222);
    ScoreModel table;      // what the file holds, as far as it has been written
    bool fileMade = false; // the file has held a table
    PrefsModel prefs;      // the same for the preferences
    int kills = 0, killedAtStart = 0, oldKept = 0, newStored = 0, clears = 0, clearedKept = 0, games = 0;

    for (int round = 0; kills < killCount(); round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (table.entries[7].date[0] != 0) { // room for new entries: a fresh table of three
            table = sampleTable(3, 10);
            writeFile(scorePath, table.bytes());
            fileMade = true;
        }
        long long when = 1300000000LL + 977LL * round;
        Session session(headlessProgram(), data.path(), logs.path() + "/stderr");
        int moment = static_cast<int>(random() % 4);

        if (moment == 0) {
            // While it starts: the table is read, and created when absent.
            if (random() % 3 == 0) {
                fs::remove(scorePath);
                table.clear();
                fileMade = false;
            }
            ASSERT_TRUE(session.launch(when));
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 60000));
            session.kill9();
            session.waitForExit();
            kills++;
            killedAtStart++;
            std::string stored = readFile(scorePath);
            ASSERT_TRUE(holdsTable(stored, table, !fileMade)) << compareScoreFile(stored, table);
            if (!stored.empty()) fileMade = true;
            EXPECT_EQ(support::comparePrefsFile(readFile(prefsPath), prefs), "");
            continue;
        }

        ASSERT_TRUE(session.start(when)) << session.error();
        bool over = playToTheEnd(session);
        ASSERT_TRUE(over);
        games++;
        if (session.state().active != "Low Score!!!") {
            EXPECT_TRUE(endedCleanly(session, session.finish()));
            continue;
        }
        long score = session.state().pyramidCount;
        std::string name = "Round " + std::to_string(round);
        ScoreModel entered = table;
        entered.insert(support::Entry{name, static_cast<int16_t>(score), support::systemTimeOf(when)},
                       table.rank(static_cast<int>(score)));
        PrefsModel named{true, static_cast<int>(session.state().showPlayable), name};
        ASSERT_TRUE(session.step("type " + name));

        if (moment == 1 || moment == 2) {
            // While the prompt closes: the name is saved, then the entry.
            ASSERT_TRUE(session.sendOnly("key enter"));
            std::this_thread::sleep_for(killDelay(random));
            session.kill9();
            session.waitForExit();
            kills++;
            std::string stored = readFile(scorePath);
            bool old = holdsTable(stored, table, false);
            bool now = compareScoreFile(stored, entered).empty();
            ASSERT_TRUE(old || now) << "a torn table: " << compareScoreFile(stored, entered);
            oldKept += old;
            newStored += now;
            if (now) table = entered;
            std::string storedPrefs = readFile(prefsPath);
            bool prefsOld = support::comparePrefsFile(storedPrefs, prefs).empty();
            bool prefsNew = support::comparePrefsFile(storedPrefs, named).empty();
            ASSERT_TRUE(prefsOld || prefsNew) << support::comparePrefsFile(storedPrefs, named);
            ASSERT_TRUE(prefsNew || !now) << "the entry was stored before the name";
            if (prefsNew) prefs = named;
            continue;
        }

        // While the table is cleared: the file is deleted and made again, empty.
        ASSERT_TRUE(session.step("key enter"));
        ASSERT_EQ(session.state().active, "Low Scores");
        ASSERT_EQ(compareScoreFile(readFile(scorePath), entered), "");
        table = entered;
        prefs = named;
        ASSERT_TRUE(session.step("key tab"));
        ASSERT_TRUE(session.sendOnly("key space"));
        std::this_thread::sleep_for(killDelay(random));
        session.kill9();
        session.waitForExit();
        kills++;
        clears++;
        std::string stored = readFile(scorePath);
        ScoreModel empty;
        bool old = holdsTable(stored, table, false);
        bool cleared = stored.empty() || compareScoreFile(stored, empty).empty();
        ASSERT_TRUE(old || cleared) << "neither the table nor an empty one: " << compareScoreFile(stored, empty);
        clearedKept += old;
        if (!old) {
            table = empty;
            fileMade = !stored.empty();
        }
    }
    std::printf("%d kills: %d while starting, %d while an entry was saved (%d kept the old table, %d the new), "
                "%d while clearing (%d kept the table); %d games played\n",
                kills, killedAtStart, oldKept + newStored, oldKept, newStored, clears, clearedKept, games);
}

} // namespace
