// The low-score file: what loading makes of every kind of file, the bytes an insertion
// writes, and the scores that must survive a held, read-only or full file.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "game/table.h"
#include "records/low_scores.h"
#include "records_fixture.h"

using namespace recordstest;

namespace {

const char* const scoreFile = "KavroSco.dat";

std::string memoryTable() { return bytesOf(scoreTable, sizeof(ScoreTable)); }

// The ten empty entries that loading sets over a table that was all zero bytes.
std::string defaultTable() { return tableBytes({}); }

const ScoreRecord ann = makeRecord("Ann", 3, 1996, 3, 5);
const ScoreRecord bob = makeRecord("Bob", 5, 1997, 4, 6);

class ScoreFile : public RecordsTest {};

TEST_F(ScoreFile, LoadingEveryKindOfFile) {
    std::string sixty = recordBytes(ann) + "ABCDEFGH";
    std::string sixtyInMemory = sixty + std::string(460, '\0');
    std::string longer = tableBytes({ann, bob}) + "TAIL BYTES";
    std::string damaged;
    for (int i = 0; i < 520; i++) damaged += static_cast<char>(i * 37 + 11);

    struct Case {
        const char* label;
        std::optional<std::string> contents; // none: no file
        bool readOnly;
        std::string memoryAfter;
        std::optional<std::string> fileAfter;
        int unread;
    };
    const Case cases[] = {
        {"no file", std::nullopt, false, defaultTable(), defaultTable(), 0},
        {"empty file", "", false, defaultTable(), defaultTable(), 0},
        {"60 bytes: record 0 whole, 8 bytes of record 1, nothing written", sixty, false, sixtyInMemory, sixty, 0},
        {"longer than 520: the first 520 bytes", longer, false, longer.substr(0, 520), longer, 0},
        {"damaged content is taken unchanged", damaged, false, damaged, damaged, 0},
        {"read-only file with scores", tableBytes({ann}), true, defaultTable(), tableBytes({ann}), 1},
        {"read-only empty file", "", true, defaultTable(), "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::remove(scoreFile);
        if (c.contents) writeFile(scoreFile, *c.contents);
        if (c.readOnly) makeReadOnly(scoreFile);
        memset(scoreTable, 0, sizeof(ScoreTable)); // as at start-up
        loadScoreTable();
        EXPECT_EQ(memoryTable(), c.memoryAfter);
        EXPECT_EQ(readFile(scoreFile), *c.fileAfter);
        EXPECT_EQ(scoreFileUnread, c.unread);
    }
}

TEST_F(ScoreFile, AnEmptyFileGetsTenEmptyRecordsOfScore29) {
    loadScoreTable();
    std::string bytes = readFile(scoreFile);
    ASSERT_EQ(bytes.size(), 520u);
    for (size_t i = 0; i < bytes.size(); i++) {
        char expected = i % 52 == 34 ? 0x1D : 0;
        ASSERT_EQ(bytes[i], expected) << "byte " << i;
    }
}

TEST_F(ScoreFile, AnInsertionWritesTheWholeTableByteForByte) {
    loadScoreTable();
    ScoreRecord entry = makeRecord("Ann", -3, 1996, 3, 5);
    entry.date.wDayOfWeek = 2;
    entry.date.wHour = 13;
    entry.date.wMinute = 45;
    entry.date.wSecond = 30;
    entry.date.wMilliseconds = 250;
    insertScore(&entry, 0);

    const unsigned char tail[] = {
        0xFD, 0xFF,             // score -3
        0xCC, 0x07, 0x03, 0x00, // 1996, March
        0x02, 0x00, 0x05, 0x00, // Tuesday, the 5th
        0x0D, 0x00, 0x2D, 0x00, // 13:45
        0x1E, 0x00, 0xFA, 0x00, // 30.250
    };
    std::string expected = "Ann" + std::string(31, '\0') + bytesOf(tail, sizeof tail);
    std::string bytes = readFile(scoreFile);
    ASSERT_EQ(bytes.size(), 520u);
    EXPECT_EQ(bytes.substr(0, 52), expected);
    EXPECT_EQ(bytes.substr(52), defaultTable().substr(52));
    EXPECT_EQ(bytes, memoryTable());
}

TEST_F(ScoreFile, ASaveOverwritesTheFirst520BytesAndKeepsTheRest) {
    std::string longer = tableBytes({ann, bob}) + "TAIL BYTES";
    writeFile(scoreFile, longer);
    loadScoreTable();
    ScoreRecord best = makeRecord("Cy", 1, 1998, 1, 1);
    insertScore(&best, 0);
    std::string bytes = readFile(scoreFile);
    EXPECT_EQ(bytes.substr(0, 520), tableBytes({best, ann, bob}));
    EXPECT_EQ(bytes.substr(520), "TAIL BYTES");
}

TEST_F(ScoreFile, AReadOnlyFileKeepsItsScoresAndTheEntryStaysInMemory) {
    writeFile(scoreFile, tableBytes({ann}));
    makeReadOnly(scoreFile);
    loadScoreTable();
    ScoreRecord entry = makeRecord("Cy", 20, 1998, 1, 1);
    pyramidCount = 20;
    insertScore(&entry, findScoreRank());
    EXPECT_EQ(readFile(scoreFile), tableBytes({ann}));
    EXPECT_EQ(memoryTable(), tableBytes({entry}));
}

TEST_F(ScoreFile, AFileHeldBrieflyIsReadOnceItIsFree) {
    writeFile(scoreFile, tableBytes({ann, bob}));
    FileHolder holder(scoreFile, 200);
    ASSERT_TRUE(holder.held());
    loadScoreTable();
    EXPECT_EQ(memoryTable(), tableBytes({ann, bob}));
    EXPECT_EQ(scoreFileUnread, 0);
}

// The fault this guards against: a table that could not be read, written over the file.
TEST_F(ScoreFile, AFileHeldThroughTheLoadIsNeverOverwrittenByTheTableThatWasNotRead) {
    writeFile(scoreFile, tableBytes({ann, bob}));
    FileHolder holder(scoreFile);
    ASSERT_TRUE(holder.held());
    loadScoreTable();
    EXPECT_EQ(memoryTable(), defaultTable()); // shown as empty, as before the file was readable
    EXPECT_EQ(scoreFileUnread, 1);

    ScoreRecord whileHeld = makeRecord("Mid", 10, 1999, 1, 1);
    insertScore(&whileHeld, 0); // still held: kept in memory only
    EXPECT_EQ(memoryTable(), tableBytes({whileHeld}));

    holder.release();
    EXPECT_EQ(readFile(scoreFile), tableBytes({ann, bob}));
    ScoreRecord later = makeRecord("New", 7, 1999, 2, 2);
    insertScore(&later, 1); // the position found against the table that was not read
    EXPECT_EQ(readFile(scoreFile), tableBytes({ann, bob, later, whileHeld}));
    EXPECT_EQ(memoryTable(), tableBytes({ann, bob, later, whileHeld}));
    EXPECT_EQ(scoreFileUnread, 0);
}

TEST_F(ScoreFile, ClearingRemovesTheFileAndStartsItAgainEmpty) {
    writeFile(scoreFile, tableBytes({ann, bob}));
    loadScoreTable();
    LowScoresDlgProc(NULL, WM_COMMAND, clearScoresButton, 0);
    EXPECT_EQ(readFile(scoreFile).size(), 520u);
    for (int i = 0; i < 10; i++) {
        EXPECT_EQ(storedScore(readFile(scoreFile), i), 29);
        EXPECT_EQ(scoreTable[i].date.wYear, 0);
        EXPECT_EQ(scoreTable[i].name[0], '\0');
    }
    // Emptying sets only those three fields; the rest of each entry is written as it was.
    EXPECT_EQ(std::string(scoreTable[0].name + 1), "nn");
    EXPECT_EQ(scoreTable[1].date.wMonth, 4);
    EXPECT_EQ(scoreTable[1].date.wDay, 6);
    EXPECT_EQ(readFile(scoreFile), memoryTable());
}

TEST_F(ScoreFile, ClearingAHeldFileKeepsItsScoresForTheNextEntry) {
    writeFile(scoreFile, tableBytes({ann, bob}));
    loadScoreTable();
    {
        FileHolder holder(scoreFile);
        ASSERT_TRUE(holder.held());
        LowScoresDlgProc(NULL, WM_COMMAND, clearScoresButton, 0);
        EXPECT_EQ(scoreTable[0].date.wYear, 0); // the list shows an empty table meanwhile
    }
    EXPECT_EQ(readFile(scoreFile), tableBytes({ann, bob}));
    ScoreRecord entry = makeRecord("Cy", 4, 1998, 1, 1);
    insertScore(&entry, 0);
    EXPECT_EQ(readFile(scoreFile), tableBytes({ann, entry, bob}));
}

// A disk that takes no more than 100 bytes of any file: every write that has to go
// further stops short, and the file must keep what it held.
TEST_F(ScoreFile, AWriteThatStopsShortLeavesTheFileAsItWas) {
    struct Case {
        const char* label;
        std::string contents;
        void (*body)();
    };
    const Case cases[] = {
        {"empty file at start-up", "", [] { loadScoreTable(); }},
        {"60-byte file, then an entry", recordBytes(ann) + "ABCDEFGH",
         [] {
             loadScoreTable();
             ScoreRecord e = makeRecord("Cy", -5, 1998, 1, 1);
             insertScore(&e, 0);
         }},
        {"full table, then an entry", tableBytes({ann, bob, ann, bob, ann, bob, ann, bob, ann, bob}),
         [] {
             loadScoreTable();
             ScoreRecord e = makeRecord("Cy", 1, 1998, 1, 1);
             insertScore(&e, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        writeFile(scoreFile, c.contents);
        EXPECT_EQ(withFileSizeLimit(100, c.body), 0);
        EXPECT_EQ(readFile(scoreFile), c.contents);
    }
}

// Entry number n is named "#n" and scores 10000 - n, so each insertion at the top makes
// the table n, n-1, n-2, ... A save cut off by the process's death must leave such a
// table, never one that is partly the old and partly the new.
int entryNumber(const std::string& file, int position) {
    int n = -1;
    std::sscanf(file.c_str() + position * 52, "#%d", &n);
    return n;
}

void insertForever() {
    loadScoreTable();
    std::string file = bytesOf(scoreTable, sizeof(ScoreTable));
    for (int n = entryNumber(file, 0) + 1;; n++) {
        ScoreRecord entry = makeRecord(("#" + std::to_string(n)).c_str(), 10000 - n, 2000, 1, 1);
        insertScore(&entry, 0);
    }
}

TEST_F(ScoreFile, AProcessKilledWhileItSavesLeavesTheOldTableOrTheNew) {
    ScoreRecord first = makeRecord("#0", 10000, 2000, 1, 1);
    writeFile(scoreFile, tableBytes({first}));
    std::mt19937 random(7);
    int highest = 0;
    for (int round = 0; round < 30; round++) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            insertForever();
            _exit(0);
        }
        usleep(1000 + random() % 20000);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        std::string file = readFile(scoreFile);
        ASSERT_EQ(file.size(), 520u) << "round " << round;
        int top = entryNumber(file, 0);
        ASSERT_GE(top, highest) << "round " << round;
        for (int p = 1; p < 10 && top - p >= 0; p++)
            ASSERT_EQ(entryNumber(file, p), top - p) << "round " << round << ", position " << p;
        highest = top;
    }
    EXPECT_GT(highest, 0); // the saves did happen
}

} // namespace
