#include "records/score_table.h"

#include <bit>
#include <cstddef>
#include <cstring>

#include "game/table.h"
#include "records/data_file.h"

// The file's layout is the in-memory layout: keep it the same on every build.
static_assert(std::endian::native == std::endian::little, "the data files are little-endian");
static_assert(sizeof(SYSTEMTIME) == 16, "SYSTEMTIME is eight 16-bit fields");
static_assert(offsetof(ScoreRecord, score) == 34 && offsetof(ScoreRecord, date) == 36, "ScoreRecord layout");
static_assert(sizeof(ScoreRecord) == 52, "ScoreRecord is 52 bytes");
static_assert(sizeof(ScoreTable) == 520, "ScoreTable is 520 bytes");

const char scoreFileName[] = "KavroSco.dat";

ScoreTable scoreTable;
int scoreFileUnread;
ScoreTable knownScoreFile;
DWORD knownScoreFileBytes;

// What the file holds as this run last read or wrote it.
static void noteScoreFile(DWORD bytes)
{
    memcpy(knownScoreFile, scoreTable, bytes);
    knownScoreFileBytes = bytes;
}

void loadScoreTable()
{
    HANDLE file = openDataFile(scoreFileName);
    DWORD count = 0;
    if (file != INVALID_HANDLE_VALUE) {
        SetFilePointer(file, 0, NULL, FILE_BEGIN);
        if (!ReadFile(file, scoreTable, sizeof(ScoreTable), &count, NULL))
            count = 0;
    }
    scoreFileUnread = 0;
    if (count == 0) {
        for (int i = 0; i < scoreEntries; i++) {
            scoreTable[i].name[0] = '\0';
            scoreTable[i].score = emptyEntryScore;
            scoreTable[i].date.wYear = 0;
        }
        // Only a file known to be empty takes the empty table; one that could not be
        // opened or read may hold scores, and keeps them.
        if (file != INVALID_HANDLE_VALUE && GetFileSize(file, NULL) == 0) {
            // Not flushed: should the write be lost, the file is empty again and the next
            // start treats it the same way; only tables that hold scores are flushed.
            if (writeDataRecord(file, scoreTable, sizeof(ScoreTable)))
                noteScoreFile(sizeof(ScoreTable));
        } else {
            scoreFileUnread = 1;
        }
    } else {
        noteScoreFile(count);
    }
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
}

void saveScoreTable()
{
    if (scoreFileUnread)
        return; // the file may hold scores that this table never saw
    HANDLE file = openDataFile(scoreFileName);
    if (file == INVALID_HANDLE_VALUE)
        return;
    if (writeDataRecord(file, scoreTable, sizeof(ScoreTable))) {
        FlushFileBuffers(file);
        noteScoreFile(sizeof(ScoreTable));
    }
    CloseHandle(file);
}

// Where a score enters the table: below the lowest filled entry that does not exceed it.
static SHORT rankOfScore(LONG score)
{
    if (score >= scoreTable[scoreEntries - 1].score)
        return -1;
    for (int i = scoreEntries - 1; i >= 0; i--) {
        if (scoreTable[i].date.wYear == 0)
            continue;
        if (scoreTable[i].score <= score)
            return (SHORT)(i + 1);
    }
    return 0;
}

SHORT findScoreRank()
{
    return rankOfScore(pyramidCount);
}

static void placeScore(const ScoreRecord* record, int position)
{
    for (int i = scoreEntries - 2; i >= position; i--)
        memcpy(&scoreTable[i + 1], &scoreTable[i], sizeof(ScoreRecord));
    memcpy(&scoreTable[position], record, sizeof(ScoreRecord));
}

// The file holds other bytes than this run last read from it or wrote to it: another copy
// of the program has stored an entry since, and saving this table over it would lose that
// entry. A file that cannot be opened or read, or that holds nothing, tells nothing.
int scoreFileChanged()
{
    if (knownScoreFileBytes == 0)
        return 0;
    HANDLE file = openDataFile(scoreFileName);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    ScoreTable stored;
    DWORD count = 0;
    SetFilePointer(file, 0, NULL, FILE_BEGIN);
    if (!ReadFile(file, stored, sizeof(ScoreTable), &count, NULL))
        count = 0;
    CloseHandle(file);
    return count > 0 && (count != knownScoreFileBytes || memcmp(stored, knownScoreFile, count) != 0);
}

// The last load could not open the file, or the file changed since: read it again, so that
// its scores are kept, and put back the scores of the table in memory that it lacks (those
// this run entered meanwhile). Returns how many were put back, or -1 when the file still
// cannot be read (the table then stays as it was).
int rereadScoreFile()
{
    ScoreTable entered;
    memcpy(entered, scoreTable, sizeof(ScoreTable));
    loadScoreTable();
    if (scoreFileUnread) {
        memcpy(scoreTable, entered, sizeof(ScoreTable));
        return -1;
    }
    // An entry the file holds byte for byte is one this run read or saved: it is there
    // already. Each stored entry stands for one entry in memory.
    ScoreTable stored;
    memcpy(stored, scoreTable, sizeof(ScoreTable));
    int matched[scoreEntries] = {0};
    int putBack = 0;
    for (int i = 0; i < scoreEntries; i++) {
        if (entered[i].date.wYear == 0)
            continue;
        int found = 0;
        for (int j = 0; j < scoreEntries && !found; j++) {
            if (!matched[j] && memcmp(&stored[j], &entered[i], sizeof(ScoreRecord)) == 0) {
                matched[j] = 1;
                found = 1;
            }
        }
        if (found)
            continue;
        SHORT position = rankOfScore(entered[i].score);
        if (position >= 0) {
            placeScore(&entered[i], position);
            putBack++;
        }
    }
    return putBack;
}

void insertScore(const ScoreRecord* record, int position)
{
    ScoreRecord copy;
    memcpy(&copy, record, sizeof(ScoreRecord));
    if (scoreFileUnread || scoreFileChanged()) {
        int putBack = rereadScoreFile();
        if (putBack >= 0) {
            // The table changed under the position found before: rank the score again.
            position = rankOfScore(copy.score);
            if (position < 0) {
                if (putBack > 0)
                    saveScoreTable();
                return;
            }
        }
    }
    if (position < 0 || position >= scoreEntries)
        return;
    placeScore(&copy, position);
    saveScoreTable();
}
